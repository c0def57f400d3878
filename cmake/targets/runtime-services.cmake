# The outside services (runtime/services): advert, analytics and attribution services with their
# desktop and test stand-ins, and the connectivity monitor, which probes over HTTP with libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(Threads REQUIRED)
kovra_library(rt_services DIR runtime/services DEPS rt_lang rt_stage)
target_link_libraries(rt_services PRIVATE PkgConfig::CURL Threads::Threads)
kovra_tests(test_runtime_services DIR runtime/services DEPS rt_services)
# The game reaches the services through its wrappers.
if(TARGET brakmoor_game)
  target_link_libraries(brakmoor_game PUBLIC rt_services)
endif()
