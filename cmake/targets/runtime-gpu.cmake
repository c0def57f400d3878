# The SDL window (stage/sdl) and the GPU scene graph drawn with the SDL renderer (gpu).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)

kovra_library(rt_stage_sdl DIR runtime/stage/sdl DEPS rt_stage PkgConfig::SDL2)
# The colour-matrix filter of the scene graph is the display list's.
kovra_library(rt_gpu DIR runtime/gpu DEPS rt_stage_sdl rt_files rt_geom rt_display PkgConfig::PNG PkgConfig::PUGIXML)

kovra_tests(test_runtime_stage_sdl DIR runtime/stage/sdl DEPS rt_stage_sdl)
# The display list only for the test that draws its picture over the scene.
kovra_tests(test_runtime_gpu DIR runtime/gpu DEPS rt_gpu)

kovra_bench(bench_gpu SOURCES ${KOVRA_ROOT}/bench/GpuDrawBench.cpp DEPS rt_gpu)
