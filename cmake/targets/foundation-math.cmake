kovra_library(kovra_math DIR kovra/platform/math DEPS rt_lang rt_geom rt_stage)
kovra_library(kovra_color_filter DIR kovra/engine/filters/colorFilter DEPS rt_lang)
kovra_library(kovra_textures DIR kovra/platform/textures
              DEPS rt_lang rt_gpu rt_art kovra_errors kovra_math kovra_tweener kovra_color_filter kovra_constants
                   kovra_utils_global)

kovra_tests(test_kovra_math DIR kovra/platform/math DEPS kovra_math)
kovra_tests(test_kovra_color_filter DIR kovra/engine/filters/colorFilter DEPS kovra_color_filter)
kovra_tests(test_kovra_textures DIR kovra/platform/textures DEPS kovra_textures)

kovra_bench(bench_maxrects SOURCES ${KOVRA_ROOT}/bench/MaxRectsBench.cpp DEPS kovra_textures)
