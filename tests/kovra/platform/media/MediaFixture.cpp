/*
 * Prepares the shared players and audio device for the media tests and advances their time by
 * ticking the main frame hub, either by a number of frames or in real time.
 */
#include "MediaFixture.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/sound/AudioDevice.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace mediatest {

std::string libraryPath() { return std::string(KOVRA_FIXTURES) + "/media/library.xml"; }

void useTestLibrary() {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!rt::ArtLibrary::hasMain()) rt::ArtLibrary::setMain(rt::ArtLibrary::load(libraryPath()));
}

void tickFrames(int frames) {
  for (int i = 0; i < frames; ++i) rt::FrameHub::main().tick();
}

bool tickUntil(const std::function<bool()>& done, int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 5) {
    rt::FrameHub::main().tick();
    if (done()) return true;
    SDL_Delay(5);
  }
  return false;
}

// An argument of -1 asks for the volume without changing it.
int mixerMusicVolume() { return Mix_VolumeMusic(-1); }

void MediaTest::SetUp() {
  useTestLibrary();
  ASSERT_TRUE(rt::AudioDevice::main().open());
  // The player outlives each test, so registering again would add duplicate tracks.
  if (music.numTracks() == 0) {
    music.registerTrack("ThemeA");
    music.registerTrack("ThemeB");
  }
  music.switchMusic(false);
  music.setFadeSpeed(50);
  music.setVolume(1);
  music.setPan(0);
  music.switchMusic(true);
  // Comes after switching on, as a choice made while off is ignored. Leaving track 1 starts a
  // 50-frame fade, which the 60 ticks outlast.
  music.setCurrentTrack(0);
  tickFrames(60);
  ASSERT_TRUE(KP_Tweener::global().isEmpty());
  ASSERT_EQ(music.currentTrack(), 0u);
  ASSERT_TRUE(music.channel() && music.channel()->playing());
  ASSERT_EQ(music.volume(), 1);

  sounds.enabled = true;
  sounds.volume = 1;
  sounds.registerSoundsArray({"SndClick", "SndHum"});
}

void MediaTest::TearDown() {
  music.switchMusic(false);
  rt::AudioDevice::main().stopAll();
  rt::AudioDevice::main().pump();
  sounds.enabled = soundsEnabled_;
  sounds.volume = soundsVolume_;
}

}  // namespace mediatest
