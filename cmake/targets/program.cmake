# The program: the root class and its options as a library (tests and the start-up benchmark
# drive it), and the executable a player starts (./play.sh).
kovra_library(brakmoor_app DIR program DEPS brakmoor_game rt_stage_sdl)
get_target_property(brakmoor_app_sources brakmoor_app SOURCES)
list(FILTER brakmoor_app_sources EXCLUDE REGEX "/main\\.cpp$")
set_target_properties(brakmoor_app PROPERTIES SOURCES "${brakmoor_app_sources}")
target_compile_definitions(brakmoor_app PRIVATE BRAKMOOR_ASSETS="${KOVRA_ROOT}/assets")

add_executable(brakmoor ${KOVRA_ROOT}/src/program/main.cpp)
target_link_libraries(brakmoor PRIVATE brakmoor_app)

# The program's tests time its frames in a real window: they run alone, not beside other tests.
kovra_tests(test_program DIR program DEPS brakmoor_app PROPERTIES RUN_SERIAL TRUE)
# The window test starts the program itself under Xvfb.
target_compile_definitions(test_program PRIVATE BRAKMOOR_EXE="$<TARGET_FILE:brakmoor>")
target_include_directories(test_program SYSTEM PRIVATE /usr/include/stb)
add_dependencies(test_program brakmoor)

# Start-up of the program against its atlas bake (runs the program itself).
kovra_bench(bench_startup SOURCES ${KOVRA_ROOT}/bench/StartupBench.cpp DEPS)
target_include_directories(bench_startup PRIVATE ${KOVRA_ROOT}/bench)
target_compile_definitions(bench_startup PRIVATE BRAKMOOR_EXE="$<TARGET_FILE:brakmoor>")
add_dependencies(bench_startup brakmoor)

# The menu tests drive the program itself.
if(TARGET test_game_menus)
  target_link_libraries(test_game_menus PRIVATE brakmoor_app)
endif()
if(TARGET test_game_menus)
  target_compile_definitions(test_game_menus PRIVATE BRAKMOOR_EXE="$<TARGET_FILE:brakmoor>")
  target_include_directories(test_game_menus SYSTEM PRIVATE /usr/include/stb)
  # Its window test starts the program as the program's window tests do.
  target_sources(test_game_menus PRIVATE ${KOVRA_ROOT}/tests/program/XWindowRun.cpp
                                         ${KOVRA_ROOT}/tests/program/Picture.cpp)
  add_dependencies(test_game_menus brakmoor)
endif()
