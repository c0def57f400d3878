kovra_library(rt_lang DIR runtime/lang)
kovra_library(rt_geom DIR runtime/geom DEPS rt_lang)
kovra_library(rt_stage DIR runtime/stage DEPS rt_lang rt_geom)

kovra_tests(test_runtime_lang DIR runtime/lang DEPS rt_lang)
kovra_tests(test_runtime_stage DIR runtime/stage DEPS rt_stage)

pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# pugixml stays behind rt::XmlDocument; the rooms that walk its tree themselves link it too.
kovra_library(rt_files DIR runtime/files DEPS rt_lang)
target_link_libraries(rt_files PRIVATE PkgConfig::PUGIXML)
kovra_tests(test_runtime_files DIR runtime/files DEPS rt_files PkgConfig::PUGIXML)
