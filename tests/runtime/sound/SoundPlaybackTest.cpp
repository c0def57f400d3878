/*
 * Plays short sounds through the mixer and judges them by the captured samples, the channel's
 * state and its completion events. The generated files hold constant levels, so a capture shrinks
 * to runs of level and frame count that can be compared exactly. The usual path is to play, tick
 * the frame hub until the channel has ended, settle the capture and only then read it. Effects and
 * streams share a test where they behave alike.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "SoundFixture.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace soundtest {
namespace {

using Stretch = OutputCapture::Stretch;
using rt::SoundKind;
using rt::SoundTransform;

constexpr SoundKind kKinds[] = {SoundKind::Effect, SoundKind::Stream};
const char* nameOf(SoundKind kind) { return kind == SoundKind::Effect ? "effect" : "stream"; }

// 20 ms at one level, then 20 ms at another.
std::string twoStepWav() {
  // framesOf(20) is 20 * 44100 / 1000 = 882, the run length in the expected lists. The two levels
  // differ so that the halves stay separate runs.
  return writeWav("two-step.wav", {{1000, 1000, framesOf(20)}, {2000, 2000, framesOf(20)}});
}

std::vector<Stretch> repeat(const std::vector<Stretch>& pass, int times) {
  std::vector<Stretch> out;
  // Two passes of 1000 then 2000 make four runs: the last level of one pass differs from the first
  // of the next, so they do not merge.
  for (int i = 0; i < times; ++i) out.insert(out.end(), pass.begin(), pass.end());
  return out;
}

struct PlayCase {
  std::uint32_t startMs;
  std::uint32_t loops;
  std::vector<Stretch> heard;
};

// Plays each case and compares what was heard; every play completes exactly once.
void expectHeard(OutputCapture& capture, rt::Sound& sound, const std::vector<PlayCase>& cases) {
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(std::string(nameOf(sound.kind())) + " from " + std::to_string(c.startMs) + " ms, loops " +
                 std::to_string(c.loops));
    capture.clear();
    auto channel = sound.play(c.startMs, c.loops);
    ASSERT_NE(channel, nullptr);
    // A start at or past the end still gives a channel, but one that is not playing from the
    // outset.
    EXPECT_EQ(channel->playing(), !c.heard.empty());
    auto completions = countCompletions(*channel);
    // Both conditions are needed: with nothing to play, playing() is false at once, and waiting
    // for that alone would end before the completion arrives.
    ASSERT_TRUE(tickUntil([&] { return !channel->playing() && *completions > 0; }));
    settle(capture);
    EXPECT_EQ(capture.runs(), c.heard);
    // Checked after settle, whose extra ticks would have brought a second completion to light.
    EXPECT_EQ(*completions, 1);
  }
}

TEST_F(SoundTest, PlaysTheLoopCountGivenAndNothingFromTheEndOn) {
  const std::vector<Stretch> whole = {{1000, 882}, {2000, 882}};
  // Loop counts 0 and 1 both mean a single pass. The sound is 40 ms long, so starts at 40 and
  // 90000 ms leave nothing to hear, whatever the loop count.
  const std::vector<PlayCase> cases = {
      {0, 0, whole},  {0, 1, whole}, {0, 3, repeat(whole, 3)}, {40, 0, {}},  // at the end: nothing to play
      {90000, 5, {}},
  };
  for (SoundKind kind : kKinds) {
    rt::Sound sound(twoStepWav(), kind);
    expectHeard(*capture, sound, cases);
  }
}

TEST_F(SoundTest, AnEffectPlaysFromTheOffsetForEveryPass) {
  rt::Sound sound(twoStepWav());
  // From 10 ms, 441 frames of the first level remain and the second is whole, in both passes. From
  // 30 ms, only the last 441 frames of the second level are left.
  expectHeard(*capture, sound, {{10, 2, repeat({{1000, 441}, {2000, 882}}, 2)}, {30, 0, {{2000, 441}}}});
}

// The mixer seeks WAV streams to whole seconds only, so this stream starts one second in.
TEST_F(SoundTest, AStreamPlaysFromTheOffsetForEveryPass) {
  rt::Sound sound(
      writeWav("intro.wav",
               {{1000, 1000, framesOf(1000)}, {2000, 2000, framesOf(20)}, {3000, 3000, framesOf(20)}}),
      SoundKind::Stream);
  // Level 1000 fills the first second and must not be heard at all, not even when the second pass
  // begins.
  expectHeard(*capture, sound, {{1000, 2, repeat({{2000, 882}, {3000, 882}}, 2)}});
}

// Steady 8000 on both sides for 100 ms.
std::string steadyWav() { return writeWav("steady.wav", {{8000, 8000, framesOf(100)}}); }

void expectLevels(std::pair<int, int> heard, int left, int right) {
  EXPECT_NEAR(heard.first, left, 16);
  EXPECT_NEAR(heard.second, right, 16);
}

bool sameTransform(const SoundTransform& a, const SoundTransform& b) {
  // NaN does not equal itself, so two NaNs are matched by hand; otherwise a NaN stored faithfully
  // would look changed.
  auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return same(a.volume, b.volume) && same(a.pan, b.pan);
}

TEST_F(SoundTest, AnEffectsVolumeAndPanAreHeardAndReadBackAsStored) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    SoundTransform transform;
    int left;
    int right;
  };
  // Out-of-range values are heard as the nearest limit: volume 3 as 1, pan -4 as fully left,
  // volume -1 as silence. NaN is silent too. Pan 0.5 roughly halves the left side and leaves the
  // right one full.
  const Case cases[] = {
      {{1, 0}, 8000, 8000}, {{0.5, 0}, 4000, 4000}, {{0.25, -1}, 2000, 0}, {{1, 0.5}, 4015, 8000},
      {{3, -4}, 8000, 0},   {{-1, 0}, 0, 0},        {{nan, nan}, 0, 0},
  };
  rt::Sound sound(steadyWav());
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.transform.volume) + ", pan " + std::to_string(c.transform.pan));
    capture->clear();
    auto channel = sound.play(0, 0, c.transform);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(sameTransform(channel->soundTransform(), c.transform));
    ASSERT_TRUE(tickUntil([&] { return !channel->playing(); }));
    settle(*capture);
    expectLevels(capture->peak(), c.left, c.right);
    // The transform can still be read after the play has ended, and holds the values given, not
    // the limited ones.
    EXPECT_TRUE(sameTransform(channel->soundTransform(), c.transform));
  }
}

TEST_F(SoundTest, ATransformWrittenWhilePlayingTakesEffect) {
  for (SoundKind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    rt::Sound sound(steadyWav(), kind);
    // 1000 passes of 100 ms outlast the measurements, so the level cannot drop because the sound
    // ran out.
    auto channel = sound.play(0, 1000);
    ASSERT_NE(channel, nullptr);
    expectLevels(peakFromNow(*capture), 8000, 8000);
    channel->setSoundTransform({0.5, 1});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.5, 1}));
    // A stream keeps its pan stored but is not panned.
    if (kind == SoundKind::Effect) {
      // Volume 0.5 gives 4000, and pan 1 takes the left side away.
      expectLevels(peakFromNow(*capture), 0, 4000);
    } else {
      expectLevels(peakFromNow(*capture), 4000, 4000);
    }
    // Stopped here so that this play is not mixed into the next kind's levels.
    channel->stop();
  }
}

TEST_F(SoundTest, AStaleEffectChannelNeverReachesTheNewerPlayOnItsMixingChannel) {
  rt::Sound shortSound(writeWav("short.wav", {{3000, 3000, framesOf(20)}}));
  rt::Sound longSound(writeWav("long.wav", {{6000, 6000, framesOf(100)}}));
  auto stale = shortSound.play();
  ASSERT_NE(stale, nullptr);
  // SetUp stopped everything, so the first play gets mixing channel 0.
  EXPECT_EQ(Mix_Playing(0), 1);
  ASSERT_TRUE(tickUntil([&] { return !stale->playing(); }));

  auto current = longSound.play(0, 1000);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(Mix_Playing(0), 1);  // the same mixing channel, handed out again
  // The serial tells apart two plays that used the same mixing channel.
  EXPECT_NE(current->serial(), stale->serial());
  stale->stop();
  stale->setSoundTransform({0, -1});
  // The late write is kept by the stale channel itself, while the newer play keeps its default
  // transform and full level.
  EXPECT_EQ(stale->soundTransform(), (SoundTransform{0, -1}));
  EXPECT_TRUE(current->playing());
  EXPECT_EQ(current->soundTransform(), (SoundTransform{1, 0}));
  expectLevels(peakFromNow(*capture), 6000, 6000);

  current->stop();
  EXPECT_FALSE(current->playing());
  expectLevels(peakFromNow(*capture), 0, 0);
}

TEST_F(SoundTest, AStreamPlayedAgainIsNotReachedByTheEarlierPlaysFade) {
  rt::Sound track(writeWav("track.wav", {{6000, 6000, framesOf(100)}}), SoundKind::Stream);
  auto fading = track.play(0, 99);
  ASSERT_NE(fading, nullptr);
  auto fadingCompletions = countCompletions(*fading);
  fading->setSoundTransform({0.5, 0});  // a fade-out half way

  auto again = track.play(0, 99);
  ASSERT_NE(again, nullptr);
  // Playing a stream again ends its earlier play at once.
  EXPECT_FALSE(fading->playing());
  EXPECT_NE(again->serial(), fading->serial());
  fading->setSoundTransform({0, 0});  // the old fade's last step
  fading->stop();                     // and its completion
  EXPECT_TRUE(again->playing());
  EXPECT_EQ(again->soundTransform(), (SoundTransform{1, 0}));
  // The full 6000 shows that neither the half volume set before the second play nor the zero set
  // after it carried over.
  expectLevels(peakFromNow(*capture), 6000, 6000);
  EXPECT_EQ(*fadingCompletions, 0);  // ended by the new play, as by a stop
}

TEST_F(SoundTest, APlayOutlivesItsSound) {
  std::string path = writeWav("brief.wav", {{4000, 4000, framesOf(40)}, {5000, 5000, framesOf(40)}});
  for (SoundKind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    capture->clear();
    auto sound = std::make_unique<rt::Sound>(path, kind);
    // The effect starts part way in, the stream at 0 because of the whole-second seeks. Both still
    // reach the 5000 half, which the peak check relies on.
    auto channel = sound->play(kind == SoundKind::Effect ? 20 : 0, 2);
    ASSERT_NE(channel, nullptr);
    auto completions = countCompletions(*channel);
    // The sound goes away while its channel has still most of two passes to play, so the play
    // itself must keep the samples alive.
    sound.reset();
    // Samples freed too early would likely be handed out again here and overwritten.
    std::vector<std::vector<std::int16_t>> scribble(4, std::vector<std::int16_t>(framesOf(80) * 2, 1234));
    ASSERT_TRUE(tickUntil([&] { return *completions == 1; }));
    settle(*capture);
    EXPECT_EQ(capture->peak().first, 5000);
  }
}

TEST_F(SoundTest, PlayGivesNoChannelWhenEveryMixingChannelIsBusy) {
  rt::Sound sound(steadyWav());
  std::vector<std::shared_ptr<rt::SoundChannel>> busy;
  for (int i = 0; i < rt::AudioDevice::kChannelCount; ++i) {
    busy.push_back(sound.play(0, 1000));
    ASSERT_NE(busy.back(), nullptr) << "channel " << i;
  }
  // With the channels used up, play returns null and does not cut off a running sound.
  EXPECT_EQ(sound.play(), nullptr);
  busy[7]->stop();
  // Stopping one play frees its own mixing channel and leaves the others running.
  for (std::size_t i = 0; i < busy.size(); ++i) EXPECT_EQ(busy[i]->playing(), i != 7) << "channel " << i;
  auto next = sound.play(0, 1000);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->playing());
  // The play just started took the one free place, so the mixer is full again.
  EXPECT_EQ(sound.play(), nullptr);
}

TEST_F(SoundTest, StopAllStopsEffectsAndTheStreamWithoutCompletions) {
  rt::Sound effect(steadyWav());
  rt::Sound stream(writeWav("music.wav", {{6000, 6000, framesOf(100)}}), SoundKind::Stream);
  auto a = effect.play(0, 1000);
  auto b = effect.play(0, 1000, SoundTransform{1, -1});
  auto music = stream.play(0, 99);
  ASSERT_TRUE(a && b && music);
  auto completions = countCompletions(*a);
  auto musicCompletions = countCompletions(*music);
  // Proves that something was audible, so that the silence measured after stopAll means something.
  EXPECT_GT(peakFromNow(*capture).first, 0);

  device.stopAll();
  EXPECT_FALSE(a->playing());
  EXPECT_FALSE(b->playing());
  EXPECT_FALSE(music->playing());
  // Measuring also ticks the hub, so a completion caused by stopAll would have arrived before the
  // counts are read below.
  expectLevels(peakFromNow(*capture), 0, 0);
  EXPECT_EQ(*completions, 0);
  EXPECT_EQ(*musicCompletions, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundTest, CompletionComesOnTheMainThreadFromThePumpOnly) {
  rt::Sound sound(writeWav("blip.wav", {{3000, 3000, framesOf(10)}}));
  bool inTick = false;
  int completions = 0;
  std::thread::id deliveredOn;
  auto played = sound.play();
  ASSERT_NE(played, nullptr);
  // inTick is set only around the tick call, so the listener can tell whether it runs inside one.
  // The thread id is compared with the test's own at the end.
  played->addEventListener(rt::SoundChannel::kSoundComplete, [&](rt::Event& event) {
    ++completions;
    deliveredOn = std::this_thread::get_id();
    EXPECT_TRUE(inTick);
    EXPECT_EQ(event.target(), played.get());
  });
  auto stopped = sound.play(0, 3);
  ASSERT_NE(stopped, nullptr);
  auto stoppedCompletions = countCompletions(*stopped);
  stopped->stop();

  SDL_Delay(200);  // long over, but nothing pumped yet
  EXPECT_EQ(completions, 0);
  // Written out in place of tickUntil because inTick has to be switched around each tick.
  for (int i = 0; i < 500 && completions == 0; ++i) {
    inTick = true;
    rt::FrameHub::main().tick();
    inTick = false;
    SDL_Delay(5);
  }
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  // Further ticks show that the completion is not sent twice and that the stopped play gets none.
  tickFor(50);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(*stoppedCompletions, 0);
}

TEST_F(SoundTest, AFailingCompletionListenerDoesNotCostOtherChannelsTheirs) {
  rt::Sound sound(writeWav("tick.wav", {{3000, 3000, framesOf(10)}}));
  auto first = sound.play();
  auto second = sound.play();
  ASSERT_TRUE(first && second);
  first->addEventListener(rt::SoundChannel::kSoundComplete,
                          [](rt::Event&) { throw rt::Error("listener broke"); });
  auto secondCompletions = countCompletions(*second);
  // Cleared before the first tick, so the log holds only what the delivery of completions adds.
  rt::DebugLog::clear();
  ASSERT_TRUE(tickUntil([&] { return *secondCompletions == 1; }));
  // The exception does not leave the tick; it becomes a single log line carrying its message.
  ASSERT_EQ(rt::DebugLog::lines().size(), 1u);
  EXPECT_NE(rt::DebugLog::lines()[0].find("listener broke"), std::string::npos);
}

TEST_F(SoundTest, FilesThatCannotBeLoadedAreErrorsNamingTheFile) {
  std::string notSound = (scratchDir() / "not-a-sound.wav").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(notSound) << "this is text";
  std::string missing = (scratchDir() / "missing.ogg").string();
  std::string folder = (scratchDir() / "folder.wav").string();
  std::filesystem::create_directories(folder);
  for (SoundKind kind : kKinds) {
    for (const std::string& path : {notSound, missing, folder}) {
      SCOPED_TRACE(std::string(nameOf(kind)) + " " + path);
      try {
        rt::Sound sound(path, kind);
        ADD_FAILURE() << "loaded";
      } catch (const rt::Error& e) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot load the sound: ", 0), 0u) << e.what();
        // The reason is fixed for the missing file and the folder. For the text file it stays
        // empty, and only the prefix is checked.
        const std::string why = path == missing  ? "No such file or directory"
                                : path == folder ? "it is not a file"
                                                 : "";
        if (!why.empty()) {
          EXPECT_EQ(std::string(e.what()), path + ": cannot load the sound: " + why);
        }
      }
    }
  }
}

TEST_F(SoundTest, OggFilesPlayAsEffectsAndAsStreams) {
  for (SoundKind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    capture->clear();
    rt::Sound sound(std::string(KOVRA_FIXTURES) + "/sound/tone.ogg", kind);
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    auto completions = countCompletions(*channel);
    ASSERT_TRUE(tickUntil([&] { return *completions == 1; }));
    settle(*capture);
    // A floor is enough here, where the exact runs of the WAV tests do not apply.
    EXPECT_GT(capture->peak().first, 4000);
  }
}

}  // namespace
}  // namespace soundtest
