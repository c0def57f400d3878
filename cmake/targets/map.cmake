# The map model: rooms, tiles, tile materials, the shape composer and the tile views. The three
# folders call each other (materials make views, the map runs the composer, both read tiles),
# so their static libraries link in a cycle.
kovra_library(kovra_map DIR kovra/platform/map
              DEPS kovra_constants kovra_data kovra_utils kovra_errors kovra_display_views rt_physics)
kovra_library(kovra_map_composer DIR kovra/platform/map/composer DEPS kovra_map rt_physics)
kovra_library(kovra_map_views DIR kovra/platform/map/views
              DEPS kovra_map kovra_display_views kovra_display_objects kovra_textures kovra_render)
target_link_libraries(kovra_map PUBLIC kovra_map_composer kovra_map_views)

kovra_tests(test_kovra_map DIR kovra/platform/map DEPS kovra_map rt_stage_sdl)
kovra_tests(test_kovra_map_composer DIR kovra/platform/map/composer DEPS kovra_map)
kovra_tests(test_kovra_map_views DIR kovra/platform/map/views DEPS kovra_map rt_stage_sdl)
if(TARGET test_kovra_map_views)
  target_compile_definitions(test_kovra_map_views PRIVATE KOVRA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
endif()

file(GLOB kovra_map_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Map*.cpp)
if(kovra_map_bench_sources)
  kovra_bench(bench_map SOURCES ${kovra_map_bench_sources} DEPS kovra_map)
endif()
