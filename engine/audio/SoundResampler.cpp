#include "engine/audio/SoundResampler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/platform/SdlFunctions.h"

namespace eng {

// SDL_AudioCVT converts the whole clip in one go (SDL's audio streams drop the tail of a resampled
// clip when flushed).
std::vector<uint8_t> SoundResampler::Convert(const SoundClip& clip, float pitch, SampleLayout target, std::string* error) {
  // Claiming the clip was recorded at rate * pitch makes the converter stretch it by 1 / pitch.
  int sourceRate = std::max(1, static_cast<int>(std::lround(static_cast<double>(clip.Rate()) * pitch)));
  SDL_AudioCVT cvt;
  if (Sdl().BuildAudioCVT(&cvt, clip.Format(), static_cast<Uint8>(clip.Channels()), sourceRate, target.format,
                          static_cast<Uint8>(target.channels), target.rate) < 0) {
    if (error) *error = Sdl().GetError();
    return {};
  }
  const auto& samples = clip.Samples();
  if (samples.empty()) return {};
  std::vector<uint8_t> buffer(samples.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), samples.data(), samples.size());
  if (cvt.needed) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(samples.size());
    if (Sdl().ConvertAudio(&cvt) != 0) {
      if (error) *error = Sdl().GetError();
      return {};
    }
    buffer.resize(static_cast<size_t>(cvt.len_cvt));
  }
  return buffer;
}

} // namespace eng
