# The display list (Cairo, Pango) and the art library (librsvg, and pugixml for its manifest).
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

kovra_library(rt_display DIR runtime/display DEPS rt_lang rt_geom rt_stage PkgConfig::CAIRO PkgConfig::PANGOCAIRO)
kovra_library(rt_art DIR runtime/art DEPS rt_display rt_files PkgConfig::RSVG PkgConfig::PUGIXML)

kovra_tests(test_runtime_display DIR runtime/display DEPS rt_display)
kovra_tests(test_runtime_art DIR runtime/art DEPS rt_art)

file(GLOB kovra_art_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Art*.cpp ${KOVRA_ROOT}/bench/Display*.cpp)
if(kovra_art_bench_sources)
  kovra_bench(kovra_bench_art SOURCES ${kovra_art_bench_sources} DEPS rt_art)
  target_compile_definitions(kovra_bench_art PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
endif()
