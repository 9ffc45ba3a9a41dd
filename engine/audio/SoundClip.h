#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The samples of one sound as its WAV file holds them (SDL's sample format, channels and rate),
// decoded once and shared by every source that plays it.
class SoundClip {
public:
  SoundClip(std::string name, std::vector<uint8_t> samples, uint16_t format, int channels, int rate);

  // Reads a WAV file; null with a one-line reason in *error when it cannot.
  static std::shared_ptr<const SoundClip> LoadWav(const std::string& file, const std::string& name, std::string* error);

  const std::string& Name() const { return name_; }
  const std::vector<uint8_t>& Samples() const { return samples_; }
  uint16_t Format() const { return format_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  int64_t FrameCount() const;
  double LengthSeconds() const;

private:
  std::string name_;
  std::vector<uint8_t> samples_;
  uint16_t format_;
  int channels_;
  int rate_;
};

} // namespace eng
