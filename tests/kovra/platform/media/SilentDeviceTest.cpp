/*
 * Drives the music and sound players first while no audio device can open, then again once one
 * can. The device and both players are shared by the whole process, so the test closes and reopens
 * the device itself, puts back the driver name it found and ends with the music switched off.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MediaFixture.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace mediatest {
namespace {

// With no audio device the game goes on without sound: nothing plays, nothing fails.
TEST(SilentDevice, MusicAndEffectsDoNothingAndFailNothing) {
  useTestLibrary();
  rt::AudioDevice& device = rt::AudioDevice::main();
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the pointer from getenv may not survive the setenv below. An
  // unset variable is later restored as "dummy", not as unset.
  std::string saved = driver ? driver : "dummy";
  device.close();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

  KP_MusicPlayer& music = KP_MusicPlayer::getInstance();
  KP_SoundPlayer& sounds = KP_SoundPlayer::getInstance();
  music.switchMusic(true);
  EXPECT_NO_THROW({
    if (music.numTracks() == 0) {
      // Tracks stay with the shared player, so they are registered only when it has none yet.
      music.registerTrack("ThemeA");
      music.registerTrack("ThemeB");
    }
    sounds.registerSoundsArray({"SndClick", "SndHum"});
    music.play();
    music.setCurrentTrack(1);
    music.setEnabled(false);
    music.setEnabled(true);
    music.fadeTo(0.5);
    music.switchMusic(false);
    music.switchMusic(true);
    EXPECT_EQ(sounds.play("SndClick"), nullptr);
    device.stopAll();
    tickFrames(60);
  });
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(music.channel(), nullptr);
  EXPECT_TRUE(KP_Tweener::global().isEmpty());
  EXPECT_TRUE(music.enabled());

  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  device.close();
  ASSERT_TRUE(device.open());
  // The same sounds play once there is a device.
  music.play();
  ASSERT_NE(music.channel(), nullptr);
  EXPECT_TRUE(music.channel()->playing());
  EXPECT_NE(sounds.play("SndClick"), nullptr);
  music.switchMusic(false);
}

}  // namespace
}  // namespace mediatest
