# Atlas baking (dynamic atlases and the GPU asset loader, in kovra_textures) and its tests.
kovra_tests(test_kovra_atlas DIR kovra/platform/textures/atlas DEPS kovra_textures)
if(TARGET test_kovra_atlas)
  # The scenes drawn by the tests are written as PNG files next to the test executables.
  target_compile_definitions(test_kovra_atlas PRIVATE KOVRA_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()

# The display-list art drawn from the art library into the bitmap asset registry (render).
kovra_library(kovra_bmd_assets DIR kovra/platform/textures/bmd DEPS kovra_textures kovra_render)
kovra_tests(test_kovra_bmd_assets DIR kovra/platform/textures/bmd DEPS kovra_bmd_assets kovra_display_views)
if(TARGET test_kovra_bmd_assets)
  target_compile_definitions(test_kovra_bmd_assets PRIVATE KOVRA_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()

file(GLOB kovra_atlas_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Atlas*.cpp)
if(kovra_atlas_bench_sources)
  kovra_bench(bench_atlas SOURCES ${kovra_atlas_bench_sources} DEPS kovra_textures)
  target_compile_definitions(bench_atlas PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
endif()
