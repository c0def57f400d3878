# The game world: game objects, joints, layers, object lists and the objects grid, the object
# events and the input-controller base. The object lists, pointers, grid and options in
# kovra/platform/data and KP_Layer in kovra/platform/display are headers only (they sit in
# folders whose libraries cannot depend on the objects); whoever includes them links
# kovra_objects (and kovra_map for the grid).
kovra_library(kovra_events DIR kovra/platform/events DEPS rt_lang)
kovra_library(kovra_objects DIR kovra/platform/objects
              DEPS kovra_display_views kovra_data kovra_tweener kovra_events kovra_gui_constants kovra_errors rt_physics)
kovra_library(kovra_core DIR kovra/platform/core DEPS kovra_display_views kovra_errors)

kovra_tests(test_kovra_objects DIR kovra/platform/objects DEPS kovra_objects rt_stage_sdl)
kovra_tests(test_kovra_world DIR kovra/platform/world DEPS kovra_objects kovra_map rt_stage_sdl)
kovra_tests(test_kovra_core DIR kovra/platform/core DEPS kovra_core rt_stage_sdl)

kovra_bench(bench_world SOURCES ${KOVRA_ROOT}/bench/WorldBench.cpp DEPS kovra_objects kovra_map)
