# The game: one library of everything under src/game, on top of the framework.
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/src/game/*.cpp)
if(game_sources)
  kovra_layer_library(brakmoor_game DIR game DEPS kovra)
  kovra_test_tree(test_game DIR game DEPS brakmoor_game rt_stage_sdl)
  # The game's content: the level files against their walks.
  kovra_test_tree(test_assets DIR assets DEPS brakmoor_game rt_stage_sdl)
endif()

# Baking the game's atlases from the real art library against librsvg drawing the same frames.
if(TARGET brakmoor_game)
  kovra_bench(brakmoor_bench_atlases SOURCES ${KOVRA_ROOT}/bench/GameAtlasBench.cpp
              DEPS brakmoor_game PkgConfig::RSVG PkgConfig::PUGIXML)
  target_compile_definitions(brakmoor_bench_atlases PRIVATE KOVRA_ASSETS="${KOVRA_ROOT}/assets")
endif()

# Redrawing and laying the auto-tiled ground against the framework's compound tile view.
if(TARGET brakmoor_game)
  kovra_bench(brakmoor_bench_ground SOURCES ${KOVRA_ROOT}/bench/GroundBench.cpp
              ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS brakmoor_game)
endif()

# A running frame of a busy room (hero, 8 enemies, 30 placed blocks, a box, coins) against the
# frame budget and the physics step alone, with the allocations of each frame.
if(TARGET brakmoor_game)
  kovra_bench(brakmoor_bench_gameplay SOURCES ${KOVRA_ROOT}/bench/GameplayBench.cpp
              ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS brakmoor_game rt_stage_sdl GTest::gtest)
  target_include_directories(brakmoor_bench_gameplay PRIVATE ${KOVRA_ROOT}/tests)
  target_compile_definitions(brakmoor_bench_gameplay PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
endif()
