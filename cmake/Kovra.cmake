# Build helpers. The layers are runtime <- framework <- game: each room of src/runtime is a
# library of its own (they form a tree), the framework (src/kovra) is one library and the game
# (src/game) one more. Every folder of tests/ is a test executable of its own.

set(KOVRA_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_custom_target(bench_build)

add_library(kovra_options INTERFACE)
target_compile_options(kovra_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict inside std::string's inlined operator+ at -O3, and
# -Wmaybe-uninitialized inside std::variant's inlined move constructor at -O2 (known false
# positives of that release); they would stop every optimised build with warnings as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kovra_options INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(KOVRA_WERROR)
  target_compile_options(kovra_options INTERFACE -Werror)
endif()
if(KOVRA_SANITIZE)
  target_compile_options(kovra_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(kovra_options INTERFACE -fsanitize=address,undefined)
endif()

# kovra_library(<target> DIR <folder under src> [DEPS <targets>...])
# Takes the folder's *.cpp (not its subfolders); a folder of headers only becomes an
# INTERFACE library.
function(kovra_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/src/${ARG_DIR}/*.cpp)
  set_property(GLOBAL APPEND PROPERTY KOVRA_RUNTIME_ROOMS "${name}=${ARG_DIR}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${KOVRA_ROOT}/src)
    target_link_libraries(${name} PUBLIC kovra_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${KOVRA_ROOT}/src)
    target_link_libraries(${name} INTERFACE kovra_options ${ARG_DEPS})
  endif()
endfunction()

# kovra_tests(<target> DIR <folder under tests> [SOURCES <files>] DEPS <targets>...)
# One GoogleTest executable from the folder's *.cpp (or the SOURCES given); every test is
# registered with CTest.
# PROPERTIES are further CTest properties of every test of the executable.
function(kovra_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PROPERTIES;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/tests/${ARG_DIR}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${KOVRA_ROOT}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures"
                                             KOVRA_ASSETS="${KOVRA_ROOT}/assets"
                                             KOVRA_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                             KOVRA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:dummy"
                                  ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" ${ARG_PROPERTIES})
endfunction()

# kovra_bench(<target> SOURCES <files> DEPS <targets>...)
# Benchmarks are built and run by the `bench` target only, never by the tests.
function(kovra_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  add_dependencies(bench_build ${name})
  set_property(GLOBAL APPEND PROPERTY KOVRA_BENCHES ${name})
endfunction()

# kovra_layer_library(<target> DIR <folder under src> [DEPS <targets>...])
# One library of every *.cpp under the folder, subfolders included.
function(kovra_layer_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/src/${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${KOVRA_ROOT}/src)
  target_link_libraries(${name} PUBLIC kovra_options ${ARG_DEPS})
endfunction()

# kovra_test_tree(<prefix> DIR <folder under tests> DEPS <targets>...)
# One test executable per folder under tests/<folder> that holds *.cpp, named
# <prefix>_<path with "_" for "/">. A test that needs program-wide state of its own (another
# main art library, the other drawing back end) says so in its file with a line
# "// test program: <name>": the files naming one program build <folder's target>_<name>
# (re-run cmake after adding the line).
function(kovra_test_tree prefix)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${KOVRA_ROOT}/tests/${ARG_DIR}/*.cpp)
  set(folders "")
  foreach(f IN LISTS files)
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND folders ${d})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(d IN LISTS folders)
    file(RELATIVE_PATH rel ${KOVRA_ROOT}/tests/${ARG_DIR} ${d})
    string(REPLACE "/" "_" suffix "${rel}")
    if(suffix STREQUAL "")
      set(target ${prefix})
    else()
      set(target ${prefix}_${suffix})
    endif()
    file(RELATIVE_PATH testdir ${KOVRA_ROOT}/tests ${d})
    file(GLOB sources ${d}/*.cpp)
    set(programs "")
    foreach(f IN LISTS sources)
      file(STRINGS ${f} marker LIMIT_COUNT 1 REGEX "^// test program: [a-z_]+$")
      if(marker)
        string(REGEX REPLACE "^// test program: " "" program "${marker}")
        list(APPEND programs ${program})
        list(APPEND program_${program} ${f})
        list(REMOVE_ITEM sources ${f})
      endif()
    endforeach()
    if(sources)
      kovra_tests(${target} DIR ${testdir} SOURCES ${sources} DEPS ${ARG_DEPS})
    endif()
    list(REMOVE_DUPLICATES programs)
    foreach(program IN LISTS programs)
      kovra_tests(${target}_${program} DIR ${testdir} SOURCES ${program_${program}} DEPS ${ARG_DEPS})
      unset(program_${program})
    endforeach()
  endforeach()
endfunction()
