/*
 * Checks the effect player: which classes it plays, at what volume, and how its channels behave
 * once they have ended or been stopped. Object calls and class-level calls are mixed on purpose,
 * as both act on the one shared instance. The fixture enables effects, sets volume 1 and registers
 * SndClick and SndHum before each of its tests, and restores the player's settings afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaFixture.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace mediatest {
namespace {

using Channel = std::shared_ptr<rt::SoundChannel>;

TEST_F(MediaTest, EffectsPlayByClassAtTheCommonVolumeOnlyWhileEnabledAndRegistered) {
  sounds.volume = 0.3;
  Channel hum = sounds.play("SndHum", rt::Point{500, 500}, 0, 2);
  ASSERT_TRUE(hum && hum->playing());
  EXPECT_EQ(hum->soundTransform(), (rt::SoundTransform{0.3, 0}));
  EXPECT_EQ(KP_SoundPlayer::classPlay("SndClick")->soundTransform().volume, 0.3);

  struct Refused {
    std::string why;
    std::string soundClass;
    bool enabled;
  };
  // Registering a picture does not throw here, unlike in the music player; the class just yields
  // no sound later.
  sounds.registerSound("NotASound");
  for (const Refused& r : std::vector<Refused>{{"disabled", "SndHum", false},
                                               {"never registered", "ThemeA", true},
                                               {"not a sound", "NotASound", true}}) {
    // The last two rows keep effects enabled, so their null result can come only from the class.
    sounds.enabled = r.enabled;
    EXPECT_EQ(sounds.play(r.soundClass), nullptr) << r.why;
    EXPECT_EQ(KP_SoundPlayer::classPlay(r.soundClass), nullptr) << r.why;
  }
  EXPECT_EQ(sounds.getSoundByClass("NotASound"), nullptr);
  EXPECT_EQ(sounds.getSoundByClass("ThemeA"), nullptr);
  EXPECT_NE(KP_SoundPlayer::classGetSound("SndHum"), nullptr);
  // Disabling refuses new effects but does not stop one already playing.
  EXPECT_TRUE(hum->playing());

  sounds.enabled = true;
  EXPECT_FALSE(sounds.switchPlayer());
  EXPECT_TRUE(KP_SoundPlayer::classSwitchPlayer());
  KP_SoundPlayer::setClassVolume(0.7);
  EXPECT_EQ(KP_SoundPlayer::classVolume(), 0.7);
  KP_SoundPlayer::setClassEnabled(false);
  EXPECT_FALSE(KP_SoundPlayer::classEnabled());
}

TEST_F(MediaTest, RegisteringAClassAgainKeepsOnlyTheNewSoundAndUnknownClassesAreNamed) {
  // Kept for its address only: registering the class again may destroy the sound it points to.
  rt::Sound* before = sounds.getSoundByClass("SndClick");
  ASSERT_NE(before, nullptr);
  sounds.registerSound("SndClick");
  rt::Sound* after = sounds.getSoundByClass("SndClick");
  EXPECT_NE(after, nullptr);
  EXPECT_NE(after, before);

  try {
    // The unknown class stands between two good ones, so the message must name the failing entry
    // and not the first.
    sounds.registerSoundsArray({"SndClick", "SndMissing", "SndHum"});
    FAIL() << "registered";
  } catch (const KP_Error& e) {
    EXPECT_EQ(e.what(), libraryPath() + ": no sound class named \"SndMissing\"");
  }
  EXPECT_EQ(sounds.getSoundByClass("SndMissing"), nullptr);
}

TEST_F(MediaTest, AStaleEffectChannelNeverStopsTheSoundThatReusedItsMixingChannel) {
  Channel click = sounds.play("SndClick");
  ASSERT_NE(click, nullptr);
  // Waits in real time, since the click has to play to its end before its mixing channel is free.
  ASSERT_TRUE(tickUntil([&] { return !click->playing(); }));
  // Every mixing channel is free again, so the hum takes the one the click had.
  Channel hum = sounds.play("SndHum");
  ASSERT_NE(hum, nullptr);
  click->stop();
  // Volume 0 and pan 1 differ from the hum's 1 and 0, so a change leaking through the old channel
  // would show.
  click->setSoundTransform(rt::SoundTransform{0, 1});
  EXPECT_TRUE(hum->playing());
  EXPECT_EQ(hum->soundTransform(), (rt::SoundTransform{1, 0}));
  rt::AudioDevice::main().pump();
  EXPECT_TRUE(hum->playing());
}

TEST_F(MediaTest, StopAllStopsMusicAndEffectsAndPlayBringsTheMusicBack) {
  Channel track = music.channel();
  // Five loops of a two-second sound, so silence after stopAll cannot be its natural end.
  Channel hum = sounds.play("SndHum", std::nullopt, 0, 5);
  ASSERT_TRUE(hum && hum->playing());
  rt::AudioDevice::main().stopAll();
  EXPECT_FALSE(track->playing());
  EXPECT_FALSE(hum->playing());
  // The application's activation.
  if (KP_MusicPlayer::classEnabled()) music.play();
  // Music comes back on a new channel; the stopped one is not resumed.
  ASSERT_NE(music.channel(), track);
  EXPECT_TRUE(music.channel()->playing());
}

TEST(KP_SoundPlayer, DirectConstructionIsRefusedWithTheFixedText) {
  try {
    KP_SoundPlayer player;
    FAIL() << "constructed";
  } catch (const KP_Error& e) {
    EXPECT_STREQ(e.what(),
                 "Нельзя использовать конструктор класса KE_SoundPlayer, используйте метод getIncance()");
  }
  // The constant and the thrown text are checked separately, so a change of wording must reach
  // both.
  EXPECT_EQ(KP_SoundPlayer::ERROR,
            "Нельзя использовать конструктор класса KE_SoundPlayer, используйте метод getIncance()");
  EXPECT_EQ(&KP_SoundPlayer::getInstance(), &KP_SoundPlayer::getInstance());
}

}  // namespace
}  // namespace mediatest
