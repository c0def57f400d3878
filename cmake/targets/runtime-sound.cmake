# Sound and music on SDL_mixer (runtime/sound).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
kovra_library(rt_sound DIR runtime/sound DEPS rt_lang rt_geom rt_stage PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
kovra_tests(test_runtime_sound DIR runtime/sound DEPS rt_sound)
