/*
 * Walks the chunks of a RIFF file until it reaches the samples, taking their layout from the
 * format chunk on the way. Read collects the values in a local header and hands it over only on
 * success. The frame and length methods then work from those fields alone, and a format of 0 marks
 * samples that must be decoded first.
 */
#include "engine/audio/WavHeader.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// The bytes 44 AC 00 00 (hex) give 44100. The top byte is cast to unsigned first, since values
// from 128 up would otherwise shift into the sign bit of an int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// SDL's format for samples stored as they are; 0 for anything that needs decoding.
uint16_t PlainFormat(uint16_t tag, int bits) {
  if (tag == kPcm && bits == 8) return AUDIO_U8;
  if (tag == kPcm && bits == 16) return AUDIO_S16LSB;
  if (tag == kPcm && bits == 32) return AUDIO_S32LSB;
  if (tag == kFloat && bits == 32) return AUDIO_F32LSB;
  return 0;
}

bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

} // namespace

bool WavHeader::Read(const std::string& file, WavHeader& header, std::string* error) {
  // Opened at its end so that tellg gives the file's size, which bounds the chunk walk below.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return Fail(error, "cannot open the file");
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  WavHeader found;
  bool haveFormat = false;
  uint64_t at = riff.size();
  // A chunk needs its 8-byte head, so fewer bytes at the end of the file are ignored.
  while (at + 8 <= fileSize) {
    std::array<unsigned char, 8> chunk{};
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
    const uint64_t size = Le32(chunk.data() + 4);
    const uint64_t body = at + 8;
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      // 26 bytes reach just past the first two of the sub-format at offset 24. A 16-byte chunk
      // leaves the rest zero.
      std::array<unsigned char, 26> fmt{};
      if (size < 16 || body + 16 > fileSize) return Fail(error, "the format chunk is cut short");
      in.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(std::min<uint64_t>(size, fmt.size())));
      uint16_t tag = Le16(fmt.data());
      int bits = Le16(fmt.data() + 14);
      // The extensible form names the real coding in the first two bytes of its sub-format.
      if (tag == kExtensible && size >= 26) tag = Le16(fmt.data() + 24);
      found.format = PlainFormat(tag, bits);
      found.channels = Le16(fmt.data() + 2);
      found.rate = static_cast<int>(Le32(fmt.data() + 4));
      // A rate of 2^31 or more turns negative in the cast above and is refused here too.
      if (found.channels <= 0 || found.rate <= 0) return Fail(error, "no channels or no sample rate");
      haveFormat = true;
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      // The frame size used for trimming below comes from the format, so the format has to be
      // known by now.
      if (!haveFormat) return Fail(error, "the samples come before their format");
      found.dataOffset = body;
      // A file cut short holds fewer samples than its header promises: only those are played.
      found.dataBytes = std::min(size, fileSize - body);
      // With 4-byte frames, 100003 bytes become 100000. Coded samples skip this because their
      // FrameBytes is 0, which would divide by zero.
      if (found.IsPlain()) found.dataBytes -= found.dataBytes % static_cast<uint64_t>(found.FrameBytes());
      // The caller's header stays untouched on each failing path.
      header = found;
      return true;
    }
    // A chunk at 12 with 5 bytes has its body at 20, so the next one starts at 26. The 64-bit sum
    // cannot wrap with a 32-bit size, and it moves on by at least 8, so the walk ends.
    at = body + size + (size & 1); // chunks are padded to an even length
  }
  return Fail(error, haveFormat ? "no samples in the file" : "no format chunk");
}

int WavHeader::FrameBytes() const { return IsPlain() ? SDL_AUDIO_BITSIZE(format) / 8 * channels : 0; }

int64_t WavHeader::FrameCount() const {
  int frameBytes = FrameBytes();
  return frameBytes > 0 ? static_cast<int64_t>(dataBytes / static_cast<uint64_t>(frameBytes)) : 0;
}

// Coded samples give 0 here because their frame count is 0, which is why SoundClip decodes them to
// learn their length.
double WavHeader::LengthSeconds() const { return rate > 0 ? static_cast<double>(FrameCount()) / rate : 0.0; }

} // namespace eng
