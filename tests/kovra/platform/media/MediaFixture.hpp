#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"

namespace mediatest {

// The test library: tracks ThemeA and ThemeB, effects SndClick (50 ms) and SndHum (2 s), and
// the picture NotASound.
std::string libraryPath();
// Loads the test library as the program's art library (once) on the dummy audio driver.
void useTestLibrary();

// Runs frames of the main hub, which drive the global tweener and the sound pump.
void tickFrames(int frames);
// Ticks in real time until `done` holds; false on time-out.
bool tickUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// The mixer's own volume of its music stream, 0 to 128.
int mixerMusicVolume();

// The music player with ThemeA and ThemeB registered, music on, ThemeA playing at volume 1,
// no fade running, a fade time of 50 frames; every effect stopped.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  KP_MusicPlayer& music = KP_MusicPlayer::getInstance();
  KP_SoundPlayer& sounds = KP_SoundPlayer::getInstance();

 private:
  // The effect player's settings as the test found them, given back after it.
  bool soundsEnabled_ = sounds.enabled;
  double soundsVolume_ = sounds.volume;
};

}  // namespace mediatest
