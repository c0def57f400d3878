# Named records in the user's preferences folder (runtime/storage); SDL only finds that folder.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
kovra_library(rt_storage DIR runtime/storage DEPS rt_lang PkgConfig::SDL2)
kovra_tests(test_runtime_storage DIR runtime/storage DEPS rt_storage)
