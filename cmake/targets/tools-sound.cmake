# The sound synthesiser (tools/sound): renders assets/sounds/recipes/*.txt into assets/sounds.
# `cmake --build <build> --target sounds` regenerates every sound; the files are committed.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

file(GLOB synth_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/tools/sound/*.cpp)
list(REMOVE_ITEM synth_sources ${KOVRA_ROOT}/tools/sound/main.cpp)
add_library(synth_core STATIC ${synth_sources})
target_include_directories(synth_core PUBLIC ${KOVRA_ROOT}/tools/sound)
target_link_libraries(synth_core PUBLIC kovra_options PRIVATE PkgConfig::VORBISENC)

add_executable(synth ${KOVRA_ROOT}/tools/sound/main.cpp)
target_link_libraries(synth PRIVATE synth_core)

file(GLOB sound_recipes CONFIGURE_DEPENDS ${KOVRA_ROOT}/assets/sounds/recipes/*.txt)
add_custom_target(sounds
  COMMAND synth --out ${KOVRA_ROOT}/assets/sounds ${sound_recipes}
  DEPENDS synth
  COMMENT "Rendering the sounds from assets/sounds/recipes"
  VERBATIM)

# The sound files are checked against the game's own sound list and music tracks.
kovra_tests(test_tools_sound DIR tools/sound DEPS synth_core rt_sound rt_art brakmoor_game)
if(TARGET test_tools_sound)
  # The tests run the synthesiser itself, so it must be built first.
  add_dependencies(test_tools_sound synth)
  target_compile_definitions(test_tools_sound PRIVATE KOVRA_ASSETS="${KOVRA_ROOT}/assets"
                                                      KOVRA_SYNTH="$<TARGET_FILE:synth>")
endif()
