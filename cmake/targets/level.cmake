# Running a level: the level file reader and loader (kovra/platform/utils/loader, a library of its
# own beside the class-name utilities), the cameras and the camera view (kovra/platform/camera),
# and the core and game loop, whose files join the core folder's library (kovra_core, declared
# with the game world's targets) and bring it the dependencies below.
kovra_library(kovra_map_loader DIR kovra/platform/utils/loader
              DEPS rt_files kovra_objects kovra_map kovra_utils kovra_errors)
kovra_library(kovra_camera DIR kovra/platform/camera DEPS kovra_objects kovra_map kovra_tweener rt_physics)

# kovra_core is declared in another area's file, read after this one.
function(kovra_level_link_core)
  if(TARGET kovra_core)
    target_link_libraries(kovra_core PUBLIC kovra_camera kovra_map_loader kovra_objects kovra_map kovra_tweener
                                            rt_physics rt_stage)
  endif()
endfunction()
cmake_language(DEFER CALL kovra_level_link_core)
# The loader and the cameras read the core and the game; the static libraries link in a cycle.
target_link_libraries(kovra_map_loader PUBLIC kovra_camera)
cmake_language(DEFER CALL target_link_libraries kovra_map_loader PUBLIC kovra_core)
cmake_language(DEFER CALL target_link_libraries kovra_camera PUBLIC kovra_core)

kovra_tests(test_kovra_level_file DIR kovra/platform/utils/loader DEPS kovra_map_loader)
kovra_tests(test_kovra_level DIR kovra/platform/level DEPS kovra_core rt_stage_sdl)
kovra_tests(test_kovra_camera DIR kovra/platform/camera DEPS kovra_core rt_stage_sdl)
