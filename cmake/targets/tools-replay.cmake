# Walk tools for level designers: `compile_walk` turns a hand-written walk into a walk file,
# `replay_level` plays a walk through a level file headless and tells how it ended.
if(TARGET brakmoor_game)
  add_executable(compile_walk ${KOVRA_ROOT}/tools/replay/CompileWalk.cpp)
  target_link_libraries(compile_walk PRIVATE brakmoor_game)
  add_executable(replay_level ${KOVRA_ROOT}/tools/replay/ReplayLevel.cpp)
  target_link_libraries(replay_level PRIVATE brakmoor_game rt_stage_sdl)
  target_compile_definitions(replay_level PRIVATE BRAKMOOR_ASSETS="${KOVRA_ROOT}/assets")
endif()
