/*
 * Checks the sound files the game ships against the recipes they are named after, the art library
 * that registers them and the game's own lists of sounds. Each name becomes a test of its own: the
 * library turns it into a file, the runtime decodes that file, and the samples are measured
 * against the limits in the recipe. Sounds that are played in a loop are also checked where their
 * end meets their start. The decoding needs an open audio device, which the fixture opens before a
 * suite's first test and closes after its last.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RecipeReader.hpp"
#include "SoundStats.hpp"
#include "game/app/AppParts.hpp"
#include "game/assets/Sounds.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/sound/AudioDevice.hpp"
#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundData.hpp"

namespace {

const std::filesystem::path kAssets = KOVRA_ASSETS;

struct Decoded {
  std::vector<std::int16_t> samples;  // interleaved stereo at the device's rate
  synth::SoundStats stats;
};

class SoundAssetTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs once for each suite. LoopingSoundTest inherits it but is a suite of its own, so the
  // device is opened and closed again for it.
  static void SetUpTestSuite() {
    // Must come before the device is opened, since SDL picks its driver then; the dummy driver
    // needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(rt::AudioDevice::main().open());
    int frequency = 0, outputs = 0;
    Uint16 format = 0;
    // Asks what the device really opened with, because decode() casts raw bytes on the strength of
    // the two checks that follow.
    Mix_QuerySpec(&frequency, &format, &outputs);
    ASSERT_EQ(format, AUDIO_S16SYS) << "decode() reads 16-bit samples";
    ASSERT_EQ(outputs, 2) << "decode() reads stereo frames";
  }
  static void TearDownTestSuite() { rt::AudioDevice::main().close(); }

  std::string name() const { return GetParam(); }
  // The recipe is found by name alone: SndDoor is read from sounds/recipes/SndDoor.txt.
  synth::Recipe recipe() const {
    return synth::RecipeReader::readFile((kAssets / "sounds/recipes" / (name() + ".txt")).string());
  }

  // Decoded whole through the runtime, as the game loads an effect.
  static Decoded decode(const std::string& file) {
    auto data = rt::SoundData::load(file, rt::SoundKind::Effect, 0);
    const Mix_Chunk* chunk = data->chunk();
    Decoded out;
    auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // The chunk's length is in bytes and a sample takes two, so 400 bytes give 200 samples, or 100
    // stereo frames. They are copied out because the chunk is reached through data, which goes at
    // the end of this function.
    out.samples.assign(first, first + chunk->alen / 2);
    out.stats = synth::SoundStats::measure(out.samples, 2, rt::AudioDevice::kFrequency);
    return out;
  }

  std::string registeredFile() const {
    // Static, so the library is parsed once and shared by the tests that ask for a file.
    static const rt::ArtLibrary library = rt::ArtLibrary::load((kAssets / "art/library.xml").string());
    EXPECT_EQ(library.kindOf(name()), rt::ArtLibrary::Kind::Sound)
        << name() << " is not registered as a sound";
    // An empty string tells the caller that the name is not registered. A function that returns a
    // value cannot use ASSERT, so the failure is recorded above and stopping is left to the
    // caller.
    return library.kindOf(name()) == rt::ArtLibrary::Kind::Sound ? library.soundFile(name()) : std::string();
  }
};

TEST_P(SoundAssetTest, IsRegisteredAudibleUnclippedAndAsLongAsItsRecipeAllows) {
  std::string file = registeredFile();
  ASSERT_FALSE(file.empty());
  Decoded sound = decode(file);
  synth::Recipe bounds = recipe();
  // Peaks are fractions of full scale. The upper limit of 0.9 is also the highest peak a recipe
  // may ask for.
  EXPECT_GE(sound.stats.peak, 0.1) << file;
  EXPECT_LE(sound.stats.peak, 0.9) << file << " clips or nearly does";
  EXPECT_GE(sound.stats.rms, 0.01) << file;
  EXPECT_GE(sound.stats.seconds, bounds.minSeconds) << file;
  EXPECT_LE(sound.stats.seconds, bounds.maxSeconds) << file;
  if (bounds.kind == synth::Recipe::Kind::Music) {
    EXPECT_EQ(std::filesystem::path(file).extension(), ".ogg");
    EXPECT_NO_THROW(rt::Sound(file, rt::SoundKind::Stream)) << file << " does not open as a stream";
  }
}

// Played in a loop (music 99 times, the door while it moves), the end must run on into the
// start: the step across the seam is no larger than the steps of the sound around it.
class LoopingSoundTest : public SoundAssetTest {};

TEST_P(LoopingSoundTest, LoopsWithoutAClickAtTheSeam) {
  ASSERT_TRUE(recipe().loops()) << name() << "'s recipe makes no loop";
  Decoded sound = decode(registeredFile());
  const auto& s = sound.samples;
  const std::size_t frames = s.size() / 2, near = 64;
  // Keeps frames - near from wrapping below zero and the stretches before and after the seam from
  // overlapping.
  ASSERT_GT(frames, 2 * near);
  for (std::size_t channel = 0; channel < 2; ++channel) {
    // The modulo joins the end to the start: with 1000 frames, at(1000) is frame 0. Widening to
    // int keeps the difference of two 16-bit samples from overflowing.
    auto at = [&](std::size_t frame) { return static_cast<int>(s[(frame % frames) * 2 + channel]); };
    int around = 0;
    for (std::size_t f = frames - near; f < frames + near; ++f) {
      // Frame frames - 1 is left out because its step to the next frame is the seam itself, which
      // would otherwise be compared with itself.
      if (f != frames - 1) around = std::max(around, std::abs(at(f + 1) - at(f)));
    }
    int seam = std::abs(at(0) - at(frames - 1));
    // The floor of 100 keeps a nearly silent surrounding from failing a tiny step. The limit of
    // 1600 below, about 5% of full scale, holds even where the sound around the seam is rough.
    EXPECT_LE(seam, std::max(around, 100)) << name() << " channel " << channel;
    EXPECT_LE(seam, 1600) << name() << " channel " << channel;
  }
}

// The game's music tracks, each once (the game plays them in an order of its own).
std::vector<std::string> musicTracks() {
  // The set drops repeats, which matters because the names become test names and these must be
  // unique within a suite.
  std::set<std::string> tracks;
  for (const std::string& track : AppParts::game().musicTracks) tracks.insert(track);
  return {tracks.begin(), tracks.end()};
}

std::vector<std::string> everySound() {
  std::vector<std::string> all = Sounds::ARRAY;
  for (const std::string& track : musicTracks()) all.push_back(track);
  return all;
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

std::vector<std::string> loopingSounds() {
  std::vector<std::string> all = {"SndDoor"};
  for (const std::string& track : musicTracks()) all.push_back(track);
  return all;
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundAssetTest, ::testing::ValuesIn(everySound()), nameOf);
INSTANTIATE_TEST_SUITE_P(GameSounds, LoopingSoundTest, ::testing::ValuesIn(loopingSounds()), nameOf);

// The other half of the registration check: the tests above prove that every wanted sound is
// registered, this one that no further sound is.
TEST(SoundAssets, TheLibraryRegistersNoOtherSounds) {
  rt::ArtLibrary library = rt::ArtLibrary::load((kAssets / "art/library.xml").string());
  const std::vector<std::string> expected = everySound();
  const std::set<std::string> wanted(expected.begin(), expected.end());
  for (const std::string& name : library.names()) {
    if (library.kindOf(name) == rt::ArtLibrary::Kind::Sound) {
      EXPECT_TRUE(wanted.count(name)) << name << " is no sound of the game";
    }
  }
}

}  // namespace
