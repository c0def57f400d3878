# Music and sound players (media) on the sound bridge, the art library and the global tweener.
kovra_library(kovra_media DIR kovra/platform/media DEPS rt_sound rt_art kovra_tweener kovra_errors)

kovra_tests(test_kovra_media DIR kovra/platform/media DEPS kovra_media)
# The class-level accessors before any instance exists: a process of its own.
kovra_tests(test_kovra_media_no_instance DIR kovra/platform/media/noInstance DEPS kovra_media)

# Bone animation data, read from art clips and from the XML form.
kovra_library(kovra_animation DIR kovra/platform/animation
              DEPS kovra_display_clip_states rt_art rt_files kovra_errors)

kovra_tests(test_kovra_animation DIR kovra/platform/animation DEPS kovra_animation)
if(TARGET test_kovra_animation)
  target_compile_definitions(test_kovra_animation PRIVATE KOVRA_ASSETS="${KOVRA_ROOT}/assets")
endif()


kovra_tests(test_kovra_bone_clip DIR kovra/platform/display/views/kovraClip DEPS kovra_display_views kovra_animation)

# The align container and the vertical layout.
kovra_library(kovra_layouts DIR kovra/platform/display/layouts DEPS kovra_display_views kovra_animation kovra_constants)

kovra_tests(test_kovra_layouts DIR kovra/platform/display/layouts DEPS kovra_layouts)

kovra_bench(bench_bone_clip SOURCES ${KOVRA_ROOT}/bench/BoneClipBench.cpp ${KOVRA_ROOT}/bench/support/AllocationCounter.cpp DEPS kovra_display_views kovra_animation)
