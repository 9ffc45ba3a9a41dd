#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace eng {

// The output's sample layout: SDL format, channels and rate.
struct SampleLayout {
  uint16_t format;
  int channels;
  int rate;
};

// Converts a clip to the output's layout, played at a pitch: a pitch of 2 reads the clip twice as
// fast, so it sounds an octave higher and lasts half as long.
class SoundResampler {
public:
  // The converted samples; empty with a reason in *error when SDL cannot convert.
  static std::vector<uint8_t> Convert(const SoundClip& clip, float pitch, SampleLayout target, std::string* error);
};

} // namespace eng
