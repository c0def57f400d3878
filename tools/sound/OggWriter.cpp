/*
 * Encodes a sample buffer into a complete Ogg Vorbis stream in memory. One Encoder serves one
 * call: it writes the three header packets, then feeds the samples in blocks. After each block,
 * whatever the encoder has finished is moved from analysis block to packet to page, and the pages
 * are appended to the output.
 */
#include "OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace synth {
namespace {

constexpr std::int64_t kBlockFrames = 1024;

// The encoder's state, released in reverse order of making whatever happens.
class Encoder {
 public:
  Encoder(int channels, double quality) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, channels, SampleBuffer::kRate, static_cast<float>(quality)) != 0) {
      // The destructor does not run when the constructor throws, so info_ has to be released here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("the Vorbis encoder refuses these settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, OggWriter::kSerial);
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // A copy would share the libraries' allocations, and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void writeHeaders(std::vector<std::uint8_t>& out) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio starts on a fresh page, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(page, out);
  }

  void writeSamples(const SampleBuffer& buffer, std::vector<std::uint8_t>& out) {
    for (std::int64_t start = 0; start < buffer.frames(); start += kBlockFrames) {
      // The last block takes what is left: 2500 frames go in as 1024, 1024 and 452.
      std::int64_t count = std::min(kBlockFrames, buffer.frames() - start);
      float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      for (int c = 0; c < buffer.channels(); ++c) {
        for (std::int64_t i = 0; i < count; ++i) channels[c][i] = buffer.sample(start + i, c);
      }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
      drain(out);
    }
    // A count of 0 marks the end of the input. Without it the encoder would hold back the tail and
    // no packet would be flagged as the last.
    vorbis_analysis_wrote(&dsp_, 0);
    drain(out);
  }

 private:
  void drain(std::vector<std::uint8_t>& out) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      // No packet is requested here because the bitrate manager takes the block and hands out the
      // packets below.
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        // Once the last packet is in, pageout flushes the final page too.
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(page, out);
      }
    }
  }

  static void append(const ogg_page& page, std::vector<std::uint8_t>& out) {
    // A page only points into the stream's own memory, which later calls may reuse, so its bytes
    // are copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::vector<std::uint8_t> OggWriter::encode(const SampleBuffer& buffer, double quality) {
  Encoder encoder(buffer.channels(), quality);
  std::vector<std::uint8_t> out;
  encoder.writeHeaders(out);
  encoder.writeSamples(buffer, out);
  return out;
}

}  // namespace synth
