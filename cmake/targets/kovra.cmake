# The framework: one library of everything under src/kovra, on top of the runtime's rooms.
kovra_layer_library(kovra DIR kovra
                    DEPS rt_lang rt_geom rt_stage rt_stage_sdl rt_gpu rt_display rt_art rt_files rt_physics rt_storage
                         rt_sound)

kovra_test_tree(test_kovra DIR kovra DEPS kovra rt_stage_sdl)

kovra_bench(bench_value_pools SOURCES ${KOVRA_ROOT}/bench/ValuePoolsBench.cpp
            ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS kovra)
kovra_bench(bench_maxrects SOURCES ${KOVRA_ROOT}/bench/MaxRectsBench.cpp DEPS kovra)
kovra_bench(bench_tweener SOURCES ${KOVRA_ROOT}/bench/TweenerBench.cpp DEPS kovra)
kovra_bench(bench_views SOURCES ${KOVRA_ROOT}/bench/ViewsBench.cpp ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp
            DEPS kovra)
kovra_bench(bench_bone_clip SOURCES ${KOVRA_ROOT}/bench/BoneClipBench.cpp
            ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS kovra)
kovra_bench(bench_world SOURCES ${KOVRA_ROOT}/bench/WorldBench.cpp DEPS kovra)
# Reading wide level files: element paths against pugixml alone.
kovra_bench(bench_xml_paths SOURCES ${KOVRA_ROOT}/bench/XmlPathsBench.cpp DEPS kovra PkgConfig::PUGIXML)
file(GLOB kovra_atlas_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Atlas*.cpp)
kovra_bench(bench_atlas SOURCES ${kovra_atlas_bench_sources} DEPS kovra)
target_compile_definitions(bench_atlas PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
file(GLOB kovra_map_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Map*.cpp)
kovra_bench(bench_map SOURCES ${kovra_map_bench_sources} DEPS kovra)
# Opening and running a level of nine rooms and 200 objects.
file(GLOB kovra_level_bench_sources CONFIGURE_DEPENDS ${KOVRA_ROOT}/bench/Level*.cpp)
kovra_bench(kovra_bench_level SOURCES ${kovra_level_bench_sources} ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS kovra rt_stage_sdl GTest::gtest)
target_include_directories(kovra_bench_level PRIVATE ${KOVRA_ROOT}/tests)
target_compile_definitions(kovra_bench_level PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")

# The level loader's fuzz target: only with -DKOVRA_FUZZ=ON and clang (tools/fuzz/fuzz.sh levels).
option(KOVRA_FUZZ "Build the level loader's libFuzzer target" OFF)
if(KOVRA_FUZZ)
  add_executable(fuzz_levels ${KOVRA_ROOT}/tools/fuzz/LevelFuzz.cpp)
  target_include_directories(fuzz_levels PRIVATE ${KOVRA_ROOT}/tests)
  target_link_libraries(fuzz_levels PRIVATE kovra rt_stage_sdl GTest::gtest)
  target_compile_definitions(fuzz_levels PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
  target_link_options(fuzz_levels PRIVATE -fsanitize=fuzzer)
  # The art manifest's, beside it (tools/fuzz/fuzz.sh art).
  add_executable(fuzz_art ${KOVRA_ROOT}/tools/fuzz/ArtFuzz.cpp)
  target_link_libraries(fuzz_art PRIVATE rt_art)
  target_compile_definitions(fuzz_art PRIVATE KOVRA_FIXTURES="${KOVRA_ROOT}/tests/fixtures")
  target_link_options(fuzz_art PRIVATE -fsanitize=fuzzer)
endif()
