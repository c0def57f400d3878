# Framework foundation: value types and pools, the linked set, constants, errors and class-name
# utilities.
kovra_library(kovra_errors DIR kovra/platform/errors DEPS rt_lang)
kovra_library(kovra_data DIR kovra/platform/data DEPS rt_lang rt_geom kovra_errors)
kovra_library(kovra_constants DIR kovra/platform/constatns DEPS kovra_data rt_display)
kovra_library(kovra_engine_constants DIR kovra/engine/constants)
kovra_library(kovra_gui_constants DIR kovra/gui/constants)
kovra_library(kovra_utils_global DIR kovra/platform/utils/global DEPS rt_lang rt_stage)
kovra_library(kovra_utils DIR kovra/platform/utils DEPS kovra_utils_global kovra_constants rt_geom rt_stage)

kovra_tests(test_kovra_errors DIR kovra/platform/errors DEPS kovra_errors)
kovra_tests(test_kovra_data DIR kovra/platform/data DEPS kovra_data)
kovra_tests(test_kovra_constants DIR kovra/platform/constatns DEPS kovra_constants kovra_engine_constants
            kovra_gui_constants)
kovra_tests(test_kovra_utils_global DIR kovra/platform/utils/global DEPS kovra_utils_global)
kovra_tests(test_kovra_utils DIR kovra/platform/utils DEPS kovra_utils)

kovra_bench(bench_value_pools SOURCES ${KOVRA_ROOT}/bench/ValuePoolsBench.cpp DEPS kovra_data)
