# Music and sound players (media) on the sound bridge, the art library and the global tweener.
kovra_library(kovra_media DIR kovra/platform/media DEPS rt_sound rt_art kovra_tweener kovra_errors)

kovra_tests(test_kovra_media DIR kovra/platform/media DEPS kovra_media)
# The class-level accessors before any instance exists: a process of its own.
kovra_tests(test_kovra_media_no_instance DIR kovra/platform/media/noInstance DEPS kovra_media)
