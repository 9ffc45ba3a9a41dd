#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundResampler.h"

namespace eng {

class SoundClip;

// Plays a clip from its file as it sounds (the long music themes): its plain samples are read a
// block at a time and converted to the output's layout at a pitch, going round without a seam when
// the clip loops. Only a block of the file is held at any time. Made on the main thread; after
// that only the sound device's thread calls Fill, and the main thread reads Finished.
class SoundStream {
public:
  // Null with a one-line reason in *error when the file cannot be opened or converted.
  static std::unique_ptr<SoundStream> Open(const SoundClip& clip, float pitch, SampleLayout target, bool loop,
                                           std::string* error);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Writes exactly `bytes` bytes of output; silence once a clip that does not loop has ended.
  void Fill(uint8_t* out, int bytes);
  // A clip that does not loop has sounded to its end.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

private:
  SoundStream(SDL_AudioStream* converter, const SoundClip& clip, SampleLayout target, bool loop);
  // Gives the converter more to work on; false when nothing more will come.
  bool Feed();
  void Rewind();

  SDL_AudioStream* converter_;
  std::ifstream file_;
  uint64_t dataOffset_;
  uint64_t dataBytes_;
  uint64_t left_ = 0; // bytes of the clip not yet read in this round
  std::vector<uint8_t> block_;
  int outputFrameBytes_;
  uint8_t silence_;
  bool loop_;
  bool ended_ = false;
  bool flushed_ = false;
  std::atomic<bool> finished_{false};
};

} // namespace eng
