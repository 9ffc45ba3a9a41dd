/*
 * Converts between 16-bit PCM WAV bytes and float samples. Reading loads the whole file and hands
 * it to parse, which walks the chunks until it meets the data chunk and decodes it. Writing takes
 * the bytes from encode and puts them on disk through a temporary file. Numbers are taken apart
 * and put together byte by byte in little-endian order, so the host's byte order does not matter.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
// higher bits. The caller must make sure that four bytes exist at this offset.
std::uint32_t readU32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t readU16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void putU32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU16(std::string& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

// Clamping before scaling keeps the result within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
std::int16_t toPcm(float x) {
  const double scaled = std::round(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(scaled);
}

struct Format {
  std::uint16_t code = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bits = 0;
};

}  // namespace

AudioClip WavFile::read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw WavError(path.string() + ": cannot open");
  }
  std::ostringstream content;
  content << in.rdbuf();
  return parse(content.str(), path.string());
}

AudioClip WavFile::parse(const std::string& b, const std::string& sourceName) {
  auto fail = [&](const std::string& why) { return WavError(sourceName + ": " + why); };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    throw fail("not a RIFF WAVE file");
  }
  Format format;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = readU32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the buffer, so this subtraction cannot wrap, while body
    // + size could where size_t has 32 bits.
    if (size > b.size() - body) {
      throw fail("chunk '" + id + "' runs past the end of the file");
    }
    if (id == "fmt ") {
      if (size < 16) throw fail("format chunk too short");
      format = {readU16(b, body), readU16(b, body + 2), readU32(b, body + 4), readU16(b, body + 14)};
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw fail("data before the format chunk");
      if (format.code != 1 || format.bits != 16) throw fail("not 16-bit PCM");
      if (format.channels < 1 || format.channels > 8) throw fail("bad channel count");
      if (format.sampleRate < 1000 || format.sampleRate > 192000) throw fail("bad sample rate");
      AudioClip clip;
      clip.sampleRate = static_cast<int>(format.sampleRate);
      clip.channels = format.channels;
      // An odd last byte and an incomplete last frame are dropped: 11 bytes of stereo hold 5
      // samples, of which 4 are kept.
      const std::size_t count = size / 2;
      clip.samples.resize(count - count % format.channels);
      for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<float>(static_cast<std::int16_t>(readU16(b, body + 2 * i))) / 32768.0f;
      }
      return clip;
    }
    // Chunks are padded to an even length, but the size field leaves the pad byte out: a size of 5
    // moves on by 6.
    at = body + size + (size & 1);
  }
  throw fail("no data chunk");
}

std::string WavFile::encode(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::string b = "RIFF";
  // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk, 8
  // for the data header, then the samples.
  putU32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  putU32(b, 16);
  putU16(b, 1);
  putU16(b, channels);
  putU32(b, rate);
  putU32(b, rate * channels * 2);
  putU16(b, static_cast<std::uint16_t>(channels * 2));
  putU16(b, 16);
  b += "data";
  putU32(b, dataBytes);
  b.reserve(b.size() + dataBytes);
  for (float x : clip.samples) {
    putU16(b, static_cast<std::uint16_t>(toPcm(x)));
  }
  return b;
}

void WavFile::write(const std::filesystem::path& path, const AudioClip& clip) {
  const std::filesystem::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::string bytes = encode(clip);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      throw WavError(path.string() + ": cannot write");
    }
  }
  // The block above has closed the stream, so the partial file is complete before it takes the
  // final name. A failed write throws earlier and leaves the existing file as it was.
  std::filesystem::rename(partial, path);
}
