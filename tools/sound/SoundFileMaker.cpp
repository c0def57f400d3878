/*
 * Takes a recipe through reading, rendering, encoding and writing, then measures the rendered
 * samples. Nothing touches the folder until the encoder has returned all its bytes, so a recipe
 * that fails earlier leaves no trace there. For music the figures describe the samples before Ogg
 * encoding.
 */
#include "SoundFileMaker.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "OggWriter.hpp"
#include "RecipeReader.hpp"
#include "Synthesiser.hpp"
#include "WavWriter.hpp"

namespace synth {
namespace {

void writeWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the last buffered bytes, so the check has to follow it to notice a disk that
    // fills at the end.
    if (!out) throw std::runtime_error(partial.string() + ": cannot write the sound file");
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    throw std::runtime_error(file.string() + ": cannot write the sound file");
  }
}

}  // namespace

SoundFileMaker::Made SoundFileMaker::make(const std::filesystem::path& recipePath,
                                          const std::filesystem::path& folder) {
  Recipe recipe = RecipeReader::readFile(recipePath.string());
  SampleBuffer buffer = Synthesiser::render(recipe);
  const bool music = recipe.kind == Recipe::Kind::Music;
  // The suffix is appended rather than replaced, so "door.v2.txt" becomes "door.v2.wav" and keeps
  // its inner dot.
  std::filesystem::path file = folder / recipePath.stem();
  file += music ? ".ogg" : ".wav";
  writeWhole(file, music ? OggWriter::encode(buffer, recipe.quality) : WavWriter::encode(buffer));
  return {file, SoundStats::measure(buffer.pcm16(), buffer.channels(), SampleBuffer::kRate)};
}

}  // namespace synth
