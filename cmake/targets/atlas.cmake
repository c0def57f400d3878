# Atlas baking (dynamic atlases and the GPU asset loader, in kovra_textures) and its tests.
kovra_tests(test_kovra_atlas DIR kovra/platform/textures/atlas DEPS kovra_textures)
if(TARGET test_kovra_atlas)
  # The scenes drawn by the tests are written as PNG files next to the test executables.
  target_compile_definitions(test_kovra_atlas PRIVATE KOVRA_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
