#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// A 16-bit PCM WAV file of the given length: a quiet saw wave, enough for lengths and conversions.
inline std::string TestWav(int frames, int rate = 22050, int channels = 1) {
  auto put32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto put16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  std::string w = "RIFF";
  put32(w, 36 + dataBytes);
  w += "WAVEfmt ";
  put32(w, 16);
  put16(w, 1); // PCM
  put16(w, static_cast<uint16_t>(channels));
  put32(w, static_cast<uint32_t>(rate));
  put32(w, static_cast<uint32_t>(rate * channels * 2));
  put16(w, static_cast<uint16_t>(channels * 2));
  put16(w, 16);
  w += "data";
  put32(w, dataBytes);
  for (int i = 0; i < frames * channels; ++i) put16(w, static_cast<uint16_t>((i % 200) * 40));
  return w;
}

} // namespace testsupport
