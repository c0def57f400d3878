# The layers runtime <- framework <- game <- program, checked by two tests: the sources' includes go down
# the layers and each room of the runtime includes only rooms it links (tools/check-layers.cmake),
# and the check itself finds every kind of wrong include in a small tree made for it.
get_property(kovra_rooms GLOBAL PROPERTY KOVRA_RUNTIME_ROOMS)
set(rooms_text "")
set(room_dirs "")
foreach(entry IN LISTS kovra_rooms)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 target)
  list(GET pair 1 dir)
  list(APPEND room_dirs ${dir})
  set(room_of_${target} ${dir})
endforeach()

# The rooms a room links, directly (public or private) or through what it links.
function(kovra_linked_rooms target out)
  set(seen "")
  get_target_property(type ${target} TYPE)
  set(pending "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND pending ${direct})
    endif()
  endif()
  get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
  if(public)
    list(APPEND pending ${public})
  endif()
  while(pending)
    list(POP_FRONT pending dep)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(NOT TARGET ${dep} OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    get_target_property(more ${dep} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(dirs "")
  foreach(dep IN LISTS seen)
    if(DEFINED room_of_${dep})
      list(APPEND dirs ${room_of_${dep}})
    endif()
  endforeach()
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

string(APPEND rooms_text "set(KOVRA_ROOMS \"${room_dirs}\")\n")
foreach(entry IN LISTS kovra_rooms)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 target)
  list(GET pair 1 dir)
  kovra_linked_rooms(${target} linked)
  string(MAKE_C_IDENTIFIER "${dir}" id)
  string(APPEND rooms_text "set(KOVRA_LINKS_${id} \"${linked}\")\n")
endforeach()
set(kovra_rooms_file ${CMAKE_BINARY_DIR}/layers/rooms.cmake)
file(CONFIGURE OUTPUT ${kovra_rooms_file} CONTENT "${rooms_text}")

add_test(NAME Layers.IncludesGoDownTheLayers
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${KOVRA_ROOT}/src -DROOMS=${kovra_rooms_file}
                 -P ${KOVRA_ROOT}/tools/check-layers.cmake)
# One wrong include of each kind, and includes that are right.
add_test(NAME Layers.WrongIncludesAreFound
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${KOVRA_ROOT}/tests/fixtures/layers/src -DROOMS=${kovra_rooms_file}
                 -P ${KOVRA_ROOT}/tools/check-layers.cmake)
set_tests_properties(Layers.WrongIncludesAreFound PROPERTIES PASS_REGULAR_EXPRESSION
                     "layers: 8 includes go the wrong way")

# The tests mirror what they test (tools/check-test-tree.cmake), and a tree with two test folders
# of nothing is caught.
add_test(NAME Layers.TestsMirrorTheirSources
         COMMAND ${CMAKE_COMMAND} -DROOT=${KOVRA_ROOT} -P ${KOVRA_ROOT}/tools/check-test-tree.cmake)
add_test(NAME Layers.TestFoldersWithoutSourcesAreFound
         COMMAND ${CMAKE_COMMAND} -DROOT=${KOVRA_ROOT}/tests/fixtures/test-tree
                 -P ${KOVRA_ROOT}/tools/check-test-tree.cmake)
set_tests_properties(Layers.TestFoldersWithoutSourcesAreFound PROPERTIES PASS_REGULAR_EXPRESSION
                     "test tree: 2 test folders have nothing to test")
