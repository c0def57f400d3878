#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace {

// The players are made only at the end: the class-level forms must work before, without making
// them. The other tests of this folder make the players, so this one runs in a fresh process.
void answerForAMissingInstanceThenForward() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EXPECT_FALSE(KP_MusicPlayer::classEnabled());
  EXPECT_FALSE(KP_MusicPlayer::classSwitchPlayer());
  KP_MusicPlayer::setClassEnabled(true);
  KP_MusicPlayer::classFadeTo(0.5, 10);
  EXPECT_FALSE(KP_MusicPlayer::classEnabled());

  EXPECT_FALSE(KP_SoundPlayer::classEnabled());
  EXPECT_EQ(KP_SoundPlayer::classVolume(), 0);
  EXPECT_EQ(KP_SoundPlayer::classPlay("SndClick"), nullptr);
  EXPECT_EQ(KP_SoundPlayer::classGetSound("SndClick"), nullptr);
  EXPECT_FALSE(KP_SoundPlayer::classSwitchPlayer());
  KP_SoundPlayer::setClassEnabled(true);
  KP_SoundPlayer::setClassVolume(0.5);
  EXPECT_FALSE(KP_SoundPlayer::classEnabled());

  rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_FIXTURES) + "/media/library.xml"));
  ASSERT_TRUE(rt::AudioDevice::main().open());
  KP_MusicPlayer& music = KP_MusicPlayer::getInstance();
  KP_SoundPlayer& sounds = KP_SoundPlayer::getInstance();
  EXPECT_TRUE(KP_MusicPlayer::classEnabled());
  EXPECT_TRUE(KP_SoundPlayer::classEnabled());
  EXPECT_EQ(KP_SoundPlayer::classVolume(), 1);

  // Without tracks there is nothing to play or to choose.
  music.play();
  music.setCurrentTrack(0);
  EXPECT_EQ(music.channel(), nullptr);

  // Nothing has played yet: the first choice of track starts it at once, at full volume.
  music.registerTrack("ThemeA");
  music.registerTrack("ThemeB");
  music.setCurrentTrack(1);
  EXPECT_EQ(music.currentTrack(), 1u);
  ASSERT_NE(music.channel(), nullptr);
  EXPECT_TRUE(music.channel()->playing());
  EXPECT_EQ(music.channel()->soundTransform().volume, 1);

  sounds.registerSound("SndClick");
  EXPECT_EQ(KP_SoundPlayer::classGetSound("SndClick"), sounds.getSoundByClass("SndClick"));
  EXPECT_NE(KP_SoundPlayer::classPlay("SndClick"), nullptr);
  music.switchMusic(false);
}

TEST(ClassLevelAccessors, AnswerForAMissingInstanceThenForwardAndTheFirstTrackStartsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        answerForAMissingInstanceThenForward();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
