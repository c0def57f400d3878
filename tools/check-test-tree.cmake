# Checks that the tests mirror what they test: every folder under tests/ that holds *.cpp has a
# folder of the same path to test: tests/tools/<path> in tools/<path>, tests/assets/<path> in
# assets/<path>, any other tests/<path> in src/<path>. tests/fixtures holds data, not tests.
#   cmake -DROOT=<project root> -P tools/check-test-tree.cmake
# Prints each test folder without its source folder and fails when there is one.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<project root> -P check-test-tree.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

file(GLOB_RECURSE files RELATIVE ${ROOT}/tests ${ROOT}/tests/*.cpp)
set(folders "")
foreach(file IN LISTS files)
  if(file MATCHES "^fixtures/")
    continue()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)

set(orphans 0)
foreach(folder IN LISTS folders)
  if(folder MATCHES "^(tools|assets)/")
    set(tested "${folder}")
  else()
    set(tested "src/${folder}")
  endif()
  if(NOT IS_DIRECTORY ${ROOT}/${tested})
    message("tests/${folder}: there is no ${tested} for it to test")
    math(EXPR orphans "${orphans} + 1")
  endif()
endforeach()

list(LENGTH folders count)
if(orphans GREATER 0)
  message(FATAL_ERROR "test tree: ${orphans} test folders have nothing to test")
endif()
message("test tree: the ${count} test folders mirror what they test")
