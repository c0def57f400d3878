# Views over both back ends: the display-list art registry (render), the clip interfaces and
# states, the back-end display objects and the view tree. The back-end clips find their
# controller in the views library, and the views make back-end objects: the two libraries
# depend on each other.
kovra_library(kovra_render DIR kovra/platform/render DEPS rt_display kovra_errors)
kovra_library(kovra_display_interfaces DIR kovra/platform/display/interfaces)
kovra_library(kovra_display_clip_states DIR kovra/platform/display/clipStates
              DEPS kovra_display_interfaces kovra_render rt_gpu)
kovra_library(kovra_display_objects DIR kovra/platform/display/objects
              DEPS kovra_display_clip_states kovra_render kovra_engine_constants rt_gpu rt_display)
kovra_library(kovra_display_views DIR kovra/platform/display/views
              DEPS kovra_display_objects kovra_textures kovra_tweener kovra_color_filter kovra_constants rt_stage)
target_link_libraries(kovra_display_objects PUBLIC kovra_display_views)
# The bone clip lives with the views and plays the animation data.
target_link_libraries(kovra_display_views PUBLIC kovra_animation)

kovra_tests(test_kovra_render DIR kovra/platform/render DEPS kovra_render)
kovra_tests(test_kovra_display_clip_states DIR kovra/platform/display/clipStates DEPS kovra_display_clip_states)
kovra_tests(test_kovra_display_objects DIR kovra/platform/display/objects DEPS kovra_display_views)
kovra_tests(test_kovra_display_views DIR kovra/platform/display/views DEPS kovra_display_views)
foreach(t test_kovra_display_objects test_kovra_display_views)
  if(TARGET ${t})
    target_compile_definitions(${t} PRIVATE KOVRA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
  endif()
endforeach()

kovra_bench(bench_views SOURCES ${KOVRA_ROOT}/bench/ViewsBench.cpp ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS kovra_display_views)
