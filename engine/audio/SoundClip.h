#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/WavHeader.h"

namespace eng {

// The samples of one sound as its WAV file holds them (SDL's sample format, channels and rate),
// shared by every source that plays it. A clip opened from a file of plain samples knows its
// layout and length from the header alone and reads its samples when they are first asked for,
// so sounds that never play cost nothing but their header.
class SoundClip {
public:
  // Samples already in memory.
  SoundClip(std::string name, std::vector<uint8_t> samples, uint16_t format, int channels, int rate);
  // A file of plain samples whose header was read.
  SoundClip(std::string name, std::string file, const WavHeader& header);

  // Reads a WAV file's header (a file of coded samples, whose length needs them, is decoded at
  // once); null with a one-line reason in *error when it cannot.
  static std::shared_ptr<const SoundClip> OpenWav(const std::string& file, const std::string& name, std::string* error);
  // Reads and decodes a whole WAV file now.
  static std::shared_ptr<const SoundClip> LoadWav(const std::string& file, const std::string& name, std::string* error);

  const std::string& Name() const { return name_; }
  // The samples, read from the file on the first call; empty when the file can no longer be
  // read (said once in the log).
  const std::vector<uint8_t>& Samples() const;
  bool IsDecoded() const;
  uint16_t Format() const { return format_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  int64_t FrameCount() const;
  double LengthSeconds() const;

  // A clip of plain samples in a file can be played from the file as it sounds.
  bool CanStream() const { return !file_.empty(); }
  const std::string& File() const { return file_; }
  const WavHeader& Header() const { return header_; }

private:
  void ReadSamples() const;

  std::string name_;
  std::string file_; // empty for samples held in memory from the start
  WavHeader header_;
  uint16_t format_;
  int channels_;
  int rate_;
  int64_t frames_;
  mutable std::once_flag read_;
  mutable std::vector<uint8_t> samples_;
};

} // namespace eng
