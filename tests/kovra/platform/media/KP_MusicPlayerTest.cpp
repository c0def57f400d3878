/*
 * Checks the music player's fades, track changes and on/off switches through its shared instance,
 * together with the channel it plays on and the mixer's volume. Time passes only through
 * tickFrames, so volumes after a given number of frames are exact. The fixture brings the instance
 * to the same start state before each of its tests: first track, full volume, fade time of 50
 * frames. A new channel object is the sign that a track was started, which is why channels are
 * kept and compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MediaFixture.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace mediatest {
namespace {

using Channel = std::shared_ptr<rt::SoundChannel>;

// The fade is linear, 1 - n / 50, so frame 25 gives 0.5. The track index changes at once, while
// the old channel plays on until the fade ends.
TEST_F(MediaTest, AChangeOfTrackFadesTheOldOneOverFiftyFramesThenStartsTheNewOneAtFullVolume) {
  Channel first = music.channel();
  music.setCurrentTrack(1);
  EXPECT_EQ(music.currentTrack(), 1u);

  struct Frame {
    int after;
    double volume;
  };
  int ticked = 0;
  for (Frame f : std::vector<Frame>{{1, 0.98}, {25, 0.5}, {49, 0.02}}) {
    // The table counts frames from the start of the fade, so only the difference is ticked: 1, 24
    // and 24, leaving the fiftieth for the step after the loop.
    tickFrames(f.after - ticked);
    ticked = f.after;
    EXPECT_NEAR(music.volume(), f.volume, 1e-9) << "after " << f.after << " frames";
    EXPECT_NEAR(first->soundTransform().volume, f.volume, 1e-9);
    EXPECT_EQ(music.channel(), first);
    EXPECT_TRUE(first->playing());
  }
  tickFrames(1);
  ASSERT_NE(music.channel(), first);
  EXPECT_FALSE(first->playing());
  EXPECT_TRUE(music.channel()->playing());
  EXPECT_EQ(music.volume(), 1);
  EXPECT_EQ(music.channel()->soundTransform().volume, 1);
  EXPECT_EQ(mixerMusicVolume(), 128);

  // The same index, or one past the last track, changes nothing.
  Channel second = music.channel();
  music.setCurrentTrack(1);
  music.setCurrentTrack(2);
  // Longer than a whole fade, so one started by mistake would have ended and replaced the channel.
  tickFrames(60);
  EXPECT_EQ(music.channel(), second);
  EXPECT_EQ(music.currentTrack(), 1u);
  EXPECT_EQ(music.volume(), 1);
}

TEST_F(MediaTest, SwitchingMusicOffStopsAtOnceOrFadesAndTrackChoicesWaitForItToComeOn) {
  // switchMusic: at once, volume back to 1.
  Channel playing = music.channel();
  music.setVolume(0.4);
  music.switchMusic(false);
  EXPECT_FALSE(music.enabled());
  EXPECT_FALSE(playing->playing());
  EXPECT_EQ(music.volume(), 1);

  // While off, a change of track is not even stored; switching on plays the current one.
  music.setCurrentTrack(1);
  EXPECT_EQ(music.currentTrack(), 0u);
  music.switchMusic(true);
  ASSERT_NE(music.channel(), playing);
  EXPECT_TRUE(music.channel()->playing());

  // enabled = false: a fade over fadeSpeed frames, then silence; enabled = true plays again.
  music.setFadeSpeed(10);
  playing = music.channel();
  music.setEnabled(false);
  EXPECT_FALSE(music.enabled());
  // After 9 of 10 frames the volume is 1 - 9 / 10 = 0.1 and the track is still heard; the tenth
  // frame stops it.
  tickFrames(9);
  EXPECT_TRUE(playing->playing());
  EXPECT_NEAR(music.volume(), 0.1, 1e-9);
  tickFrames(1);
  EXPECT_FALSE(playing->playing());
  // The stopped channel stays in place and the volume returns to 1, ready for the next start.
  EXPECT_EQ(music.channel(), playing);
  EXPECT_EQ(music.volume(), 1);
  tickFrames(30);
  EXPECT_EQ(music.channel(), playing);

  music.setEnabled(true);
  ASSERT_NE(music.channel(), playing);
  EXPECT_TRUE(music.channel()->playing());

  // switchPlayer goes through the setter: a fade, and it answers the new value.
  EXPECT_FALSE(music.switchPlayer());
  EXPECT_FALSE(KP_Tweener::global().isEmpty());
  // This switches the music on again while the fade of the previous call is still pending.
  EXPECT_TRUE(music.switchPlayer());
}

TEST_F(MediaTest, PlayStartsTheTrackEvenWithMusicOffAndAppliesVolumeAndPan) {
  music.switchMusic(false);
  // Must follow switchMusic(false), which sets the volume back to 1.
  music.setVolume(0.25);
  music.setPan(-0.5);
  music.play();
  ASSERT_TRUE(music.channel()->playing());
  EXPECT_EQ(music.channel()->soundTransform(), (rt::SoundTransform{0.25, -0.5}));
  // The mixer counts to 128, and 0.25 * 128 = 32.
  EXPECT_EQ(mixerMusicVolume(), 32);
}

// A fade-out that is still running when music starts again must not reach the new track: it
// neither lowers its volume nor restarts it when it would have ended.
TEST_F(MediaTest, AFadeStillRunningWhenMusicStartsAgainLeavesTheNewTrackAlone) {
  // Each case starts a fade, interrupts it near its end and names the track that must be playing
  // afterwards.
  struct Case {
    std::string name;
    std::function<void()> startFade;
    std::function<void()> startAgain;
    int framesUntilNewTrack;  // 0: at once
    std::uint32_t track;
  };
  rt::AudioDevice& device = rt::AudioDevice::main();
  std::vector<Case> cases{
      {"music off and on again", [&] { music.setEnabled(false); }, [&] { music.setEnabled(true); }, 0, 0},
      {"app deactivated and activated during a change of track", [&] { music.setCurrentTrack(1); },
       [&] {
         // Stopping the device silences the channel but leaves the fade's tween to be dealt with
         // by play().
         device.stopAll();
         music.play();
       },
       0, 1},
      // The second fade takes over from the volume the first had reached.
      {"a second change of track", [&] { music.setCurrentTrack(1); }, [&] { music.setCurrentTrack(0); }, 50,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again for each case, since the previous one may have left another track or channel
    // behind.
    SetUp();
    c.startFade();
    // 45 of 50 frames leave 1 - 45 / 50 = 0.1, with five frames of the old fade still to come.
    tickFrames(45);
    ASSERT_NEAR(music.volume(), 0.1, 1e-9);
    c.startAgain();
    if (c.framesUntilNewTrack > 0) {
      tickFrames(5);
      // The second fade runs from 0.1 to 0 over 50 frames, so five frames take off a tenth: 0.1 *
      // 0.9 = 0.09.
      EXPECT_NEAR(music.volume(), 0.09, 1e-9);
      tickFrames(c.framesUntilNewTrack - 5);
    }
    Channel restarted = music.channel();
    ASSERT_TRUE(restarted && restarted->playing());
    EXPECT_EQ(music.volume(), 1);
    // Outlasts both the rest of the first fade and a full second one, so a leftover would have
    // acted by now.
    tickFrames(120);
    EXPECT_EQ(music.channel(), restarted) << "restarted again by a stale fade";
    EXPECT_TRUE(restarted->playing());
    EXPECT_EQ(music.volume(), 1);
    EXPECT_EQ(restarted->soundTransform().volume, 1);
    EXPECT_EQ(mixerMusicVolume(), 128);
    EXPECT_EQ(music.currentTrack(), c.track);
    EXPECT_TRUE(KP_Tweener::global().isEmpty());
  }
}

TEST_F(MediaTest, FadeToTweensTheVolumeWithoutStopping) {
  Channel playing = music.channel();
  music.fadeTo(0.5, 4);
  tickFrames(2);
  EXPECT_NEAR(music.volume(), 0.75, 1e-9);
  // Runs past the fourth and last frame: the volume must hold at 0.5, not drop further.
  tickFrames(10);
  EXPECT_NEAR(music.volume(), 0.5, 1e-9);
  EXPECT_EQ(music.channel(), playing);
  EXPECT_TRUE(playing->playing());
  EXPECT_EQ(mixerMusicVolume(), 64);
}

TEST_F(MediaTest, AStaleMusicChannelNeverStopsTheTrackThatReplacedIt) {
  Channel old = music.channel();
  music.play();
  Channel current = music.channel();
  ASSERT_NE(current, old);
  // The mixer has one music stream, so a replaced channel has to ignore calls, or it would silence
  // its successor.
  old->stop();
  old->setSoundTransform(rt::SoundTransform{0, 0});
  EXPECT_TRUE(current->playing());
  EXPECT_EQ(mixerMusicVolume(), 128);
}

TEST(KP_MusicPlayer, DirectConstructionAndBadTracksAreRefused) {
  useTestLibrary();
  try {
    KP_MusicPlayer player;
    FAIL() << "constructed";
  } catch (const KP_Error& e) {
    EXPECT_STREQ(e.what(),
                 "Нельзя использовать конструктор класса KE_MusicPlayer, используйте метод getIncance()");
  }
  EXPECT_EQ(KP_MusicPlayer::ERROR,
            "Нельзя использовать конструктор класса KE_MusicPlayer, используйте метод getIncance()");

  KP_MusicPlayer& music = KP_MusicPlayer::getInstance();
  EXPECT_EQ(&KP_MusicPlayer::getInstance(), &music);
  // The instance is shared and may already hold tracks from other tests, so the count is compared
  // with this one, not with 0.
  std::size_t tracks = music.numTracks();
  struct Bad {
    std::string trackClass;
    std::string message;
  };
  // Three different failures: no such class, a class that is a picture, and a sound whose file
  // cannot be opened.
  for (const Bad& bad : std::vector<Bad>{
           {"ThemeZ", libraryPath() + ": no sound class named \"ThemeZ\""},
           {"NotASound", libraryPath() + ": \"NotASound\" is not a sound"},
           {"SndGone", libraryPath() + ": sound \"SndGone\": " + rt::ArtLibrary::main().soundFile("SndGone") +
                           ": cannot load the sound: No such file or directory"}}) {
    try {
      music.registerTrack(bad.trackClass);
      ADD_FAILURE() << bad.trackClass << " registered";
    } catch (const KP_Error& e) {
      EXPECT_EQ(e.what(), bad.message);
    }
  }
  // The typed null pointer selects the overload that takes a sound instead of a class name.
  EXPECT_THROW(music.registerTrack(std::shared_ptr<rt::Sound>()), KP_Error);
  EXPECT_EQ(music.numTracks(), tracks);
}

}  // namespace
}  // namespace mediatest
