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

# The level loader's fuzz target: only with -DKOVRA_FUZZ=ON and clang (tools/fuzz-levels.sh).
option(KOVRA_FUZZ "Build the level loader's libFuzzer target" OFF)
if(KOVRA_FUZZ)
  add_executable(fuzz_levels ${KOVRA_ROOT}/tests/fuzz/LevelFuzz.cpp)
  target_include_directories(fuzz_levels PRIVATE ${KOVRA_ROOT}/tests)
  target_link_libraries(fuzz_levels PRIVATE kovra_core rt_stage_sdl GTest::gtest)
  target_compile_definitions(fuzz_levels PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
  target_link_options(fuzz_levels PRIVATE -fsanitize=fuzzer)
endif()

# Opening and running a level of nine rooms and 200 objects (built and run by the bench target).
file(GLOB kovra_level_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Level*.cpp)
if(kovra_level_bench_sources)
  kovra_bench(kovra_bench_level SOURCES ${kovra_level_bench_sources} DEPS kovra_core rt_stage_sdl GTest::gtest)
  target_include_directories(kovra_bench_level PRIVATE ${KOVRA_ROOT}/tests)
  target_compile_definitions(kovra_bench_level PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
endif()
