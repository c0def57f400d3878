# The game: one library of everything under src/game, on top of the framework.
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/src/game/*.cpp)
if(game_sources)
  kovra_layer_library(brakmoor_game DIR game DEPS kovra)
  kovra_test_tree(test_game DIR game DEPS brakmoor_game rt_stage_sdl)
endif()
