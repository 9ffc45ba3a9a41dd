#include "engine/audio/SoundClip.h"

#include <SDL.h>

namespace eng {

SoundClip::SoundClip(std::string name, std::vector<uint8_t> samples, uint16_t format, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)), format_(format), channels_(channels), rate_(rate) {}

std::shared_ptr<const SoundClip> SoundClip::LoadWav(const std::string& file, const std::string& name, std::string* error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::vector<uint8_t> samples(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  if (spec.channels == 0 || spec.freq <= 0) {
    if (error) *error = "no channels or no sample rate";
    return nullptr;
  }
  return std::make_shared<SoundClip>(name, std::move(samples), spec.format, spec.channels, spec.freq);
}

int64_t SoundClip::FrameCount() const {
  int64_t frameBytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
  return frameBytes > 0 ? static_cast<int64_t>(samples_.size()) / frameBytes : 0;
}

double SoundClip::LengthSeconds() const { return static_cast<double>(FrameCount()) / rate_; }

} // namespace eng
