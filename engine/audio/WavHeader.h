#pragma once
#include <cstdint>
#include <string>

namespace eng {

// What a WAV file's header says: the samples' layout, their number and where they lie in the file.
// Reading it costs a few hundred bytes, so a sound's length is known without decoding it.
struct WavHeader {
  // False with a one-line reason in *error when the file is not a WAV file that can be read.
  static bool Read(const std::string& file, WavHeader& header, std::string* error);

  uint16_t format = 0;   // SDL's sample format for plain PCM and float samples; 0 for coded ones
  int channels = 0;
  int rate = 0;
  uint64_t dataOffset = 0; // where the samples start in the file
  uint64_t dataBytes = 0;  // whole frames only, as many as the file really holds

  // Plain samples that can be read straight from the file (8, 16 or 32-bit PCM, 32-bit float).
  bool IsPlain() const { return format != 0; }
  int FrameBytes() const;
  int64_t FrameCount() const;
  double LengthSeconds() const;
};

} // namespace eng
