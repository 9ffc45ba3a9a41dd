#pragma once

#include "AudioClip.h"

#include <filesystem>
#include <stdexcept>
#include <string>

// A file that is not a 16-bit PCM WAV we can read; the message names the file and the fault.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and writes 16-bit PCM WAV files, the format the game's sounds ship in.
class WavFile {
 public:
  static AudioClip read(const std::filesystem::path& path);
  static AudioClip parse(const std::string& bytes, const std::string& sourceName);
  // Samples beyond -1..1 are clamped; the file is written next to its place and renamed over it.
  static void write(const std::filesystem::path& path, const AudioClip& clip);
  static std::string encode(const AudioClip& clip);
};
