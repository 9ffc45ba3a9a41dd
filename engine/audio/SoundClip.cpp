/*
 * Builds sound clips either from samples in memory or from a WAV file. OpenWav reads the header
 * and keeps only the file's name for plain samples, passing coded ones to LoadWav, which lets SDL
 * decode them. Samples triggers the delayed read through read_, while the frame count and length
 * are fixed at construction and need no samples.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {
// Counts whole frames only: 16-bit stereo takes 4 bytes a frame, so 4410 bytes give 1102 frames
// and 2 bytes are left over. Zero channels give 0 instead of a division by zero.
int64_t FramesIn(size_t bytes, uint16_t format, int channels) {
  int64_t frameBytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return frameBytes > 0 ? static_cast<int64_t>(bytes) / frameBytes : 0;
}
} // namespace

// frames_ is declared before samples_, so the bytes are counted before the vector is moved away.
// Swapping those members would count an emptied vector.
SoundClip::SoundClip(std::string name, std::vector<uint8_t> samples, uint16_t format, int channels, int rate)
    : name_(std::move(name)), format_(format), channels_(channels), rate_(rate),
      frames_(FramesIn(samples.size(), format, channels)), samples_(std::move(samples)) {
  // Uses up the flag, so Samples does not try to read a file that this clip does not have.
  std::call_once(read_, [] {});
}

SoundClip::SoundClip(std::string name, std::string file, const WavHeader& header)
    : name_(std::move(name)), file_(std::move(file)), header_(header), format_(header.format),
      channels_(header.channels), rate_(header.rate), frames_(header.FrameCount()) {}

std::shared_ptr<const SoundClip> SoundClip::OpenWav(const std::string& file, const std::string& name, std::string* error) {
  WavHeader header;
  if (!WavHeader::Read(file, header, error)) return nullptr;
  if (!header.IsPlain()) return LoadWav(file, name, error);
  return std::make_shared<SoundClip>(name, file, header);
}

std::shared_ptr<const SoundClip> SoundClip::LoadWav(const std::string& file, const std::string& name, std::string* error) {
  if (!SdlFunctions::Get()) {
    if (error) *error = std::string(SdlFunctions::kSoname) + " could not be loaded";
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 tells SDL to close the file handle itself, on failure as well.
  if (!Sdl().LoadWAV_RW(Sdl().RWFromFile(file.c_str(), "rb"), 1, &spec, &buffer, &length)) {
    if (error) *error = Sdl().GetError();
    return nullptr;
  }
  // Copied because SDL's buffer has to go back through FreeWAV.
  std::vector<uint8_t> samples(buffer, buffer + length);
  Sdl().FreeWAV(buffer);
  if (spec.channels == 0 || spec.freq <= 0) {
    if (error) *error = "no channels or no sample rate";
    return nullptr;
  }
  return std::make_shared<SoundClip>(name, std::move(samples), spec.format, spec.channels, spec.freq);
}

const std::vector<uint8_t>& SoundClip::Samples() const {
  // Threads asking at the same time wait for one read. A failed read returns normally and so uses
  // up the flag too: it is not tried again.
  std::call_once(read_, [this] { ReadSamples(); });
  return samples_;
}

bool SoundClip::IsDecoded() const { return file_.empty() || !samples_.empty(); }

void SoundClip::ReadSamples() const {
  std::ifstream in(file_, std::ios::binary);
  // Read into a local vector first, so a short read leaves samples_ empty and not partly filled.
  std::vector<uint8_t> samples(static_cast<size_t>(header_.dataBytes));
  in.seekg(static_cast<std::streamoff>(header_.dataOffset));
  if (!in || !in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()))) {
    Log::Warning("Sound: \"" + file_ + "\" can no longer be read; \"" + name_ + "\" stays silent");
    return;
  }
  samples_ = std::move(samples);
}

int64_t SoundClip::FrameCount() const { return frames_; }

double SoundClip::LengthSeconds() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }

} // namespace eng
