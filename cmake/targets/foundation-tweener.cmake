kovra_library(kovra_tweener DIR kovra/platform/tweener
              DEPS rt_lang rt_stage rt_geom $<TARGET_NAME_IF_EXISTS:kovra_errors>)

kovra_tests(test_kovra_tweener DIR kovra/platform/tweener DEPS kovra_tweener)

kovra_bench(bench_tweener SOURCES ${KOVRA_ROOT}/bench/TweenerBench.cpp DEPS kovra_tweener)
