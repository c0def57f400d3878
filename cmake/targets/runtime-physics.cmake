# The physics bridge over Chipmunk2D 7. Debian ships no pkg-config file for it.
find_path(CHIPMUNK_INCLUDE_DIR chipmunk.h PATH_SUFFIXES chipmunk REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)

kovra_library(rt_physics DIR runtime/physics DEPS rt_lang)
# Chipmunk's headers stay private to the bridge's own sources.
target_include_directories(rt_physics PRIVATE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(rt_physics PRIVATE ${CHIPMUNK_LIBRARY} m)

kovra_tests(test_runtime_physics DIR runtime/physics DEPS rt_physics)
# Some tests hold the bridge's Chipmunk shapes against Chipmunk's own.
target_include_directories(test_runtime_physics PRIVATE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(test_runtime_physics PRIVATE ${CHIPMUNK_LIBRARY})

kovra_bench(bench_physics_step SOURCES ${KOVRA_ROOT}/bench/PhysicsStepBench.cpp DEPS rt_physics)
target_include_directories(bench_physics_step PRIVATE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(bench_physics_step PRIVATE ${CHIPMUNK_LIBRARY})
kovra_bench(bench_physics_decomposition SOURCES ${KOVRA_ROOT}/bench/PhysicsDecompositionBench.cpp
            DEPS rt_physics)
target_include_directories(bench_physics_decomposition PRIVATE ${CHIPMUNK_INCLUDE_DIR})
target_link_libraries(bench_physics_decomposition PRIVATE ${CHIPMUNK_LIBRARY})
