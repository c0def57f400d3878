# Walk tools for level designers: `compile_walk` turns a hand-written walk into a walk file,
# `replay_level` plays a walk through a level file headless and tells how it ended.
if(TARGET brakmoor_game)
  add_executable(compile_walk ${KOVRA_ROOT}/tools/replay/CompileWalk.cpp)
  target_link_libraries(compile_walk PRIVATE brakmoor_game)
  # The game over the real art, headless: the tools that play and draw levels share it.
  add_library(headless_game STATIC ${KOVRA_ROOT}/tools/replay/HeadlessGame.cpp)
  target_link_libraries(headless_game PUBLIC brakmoor_game rt_stage_sdl)
  target_compile_definitions(headless_game PRIVATE BRAKMOOR_ASSETS="${KOVRA_ROOT}/assets")
  add_executable(replay_level ${KOVRA_ROOT}/tools/replay/ReplayLevel.cpp)
  target_link_libraries(replay_level PRIVATE headless_game)
endif()

# A malformed walk is refused before anything is played, naming the file and the entry.
if(TARGET replay_level)
  add_test(NAME replay_level_refuses_a_malformed_walk
           COMMAND replay_level ${KOVRA_ROOT}/tests/fixtures/game/levels/flat.xml
                   ${KOVRA_ROOT}/tests/fixtures/game/walks/malformed.xml)
  set_tests_properties(replay_level_refuses_a_malformed_walk PROPERTIES
                       PASS_REGULAR_EXPRESSION "malformed.xml: level/second: entry 2 \"0_0_fly\": unknown token")
  add_test(NAME compile_walk_refuses_a_bad_line
           COMMAND compile_walk ${KOVRA_ROOT}/tests/fixtures/game/walks/bad.walk ${CMAKE_BINARY_DIR}/bad-walk.xml)
  set_tests_properties(compile_walk_refuses_a_bad_line PROPERTIES
                       PASS_REGULAR_EXPRESSION "bad.walk:2: unknown key \"jump\"")
endif()
