# The game's levels: every walk in assets/levels/walks is replayed through its level (the
# compiled forms, which the game reads) and must complete it with all three stars before any
# game over. The level files themselves are checked by test_assets_levels.
if(TARGET brakmoor_game)
  file(GLOB level_walks CONFIGURE_DEPENDS ${KOVRA_ROOT}/assets/levels/walks/level_*.walk)
  foreach(walk IN LISTS level_walks)
    get_filename_component(level ${walk} NAME_WE)
    add_test(NAME ${level}_walk
             COMMAND replay_level ${KOVRA_ROOT}/assets/levels/${level}.xml
                     ${KOVRA_ROOT}/assets/levels/walks/${level}.xml)
    set_tests_properties(${level}_walk PROPERTIES
                         ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
                         PASS_REGULAR_EXPRESSION "levelComplete .* stars 3"
                         LABELS levels)
  endforeach()

  # The first frame of every level in one picture: build/<dir>/levels.png.
  add_executable(level_sheet ${KOVRA_ROOT}/tools/level_sheet/LevelSheet.cpp)
  target_include_directories(level_sheet PRIVATE ${KOVRA_ROOT}/tools/replay)
  target_link_libraries(level_sheet PRIVATE headless_game)
endif()
