/*
 * Pulls a clip's file through an SDL audio stream on demand. Fill asks the converter for output
 * and calls Feed whenever none is ready; Feed then puts in a block, rewinds, or flushes. The flags
 * ended_ and flushed_ lead the clip through its last steps, after which Fill sets finished_ for
 * the other thread.
 */
#include "engine/audio/SoundStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/SoundClip.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {
// Counted in frames so that a block holds whole ones: 16-bit stereo makes 4096 * 4 = 16384 bytes.
constexpr int kBlockFrames = 4096;
} // namespace

std::unique_ptr<SoundStream> SoundStream::Open(const SoundClip& clip, float pitch, SampleLayout target, bool loop,
                                               std::string* error) {
  if (!clip.CanStream()) {
    if (error) *error = "the clip has no file of plain samples";
    return nullptr;
  }
  // As in whole-clip conversion: claiming a rate of rate * pitch stretches the clip by 1 / pitch.
  int sourceRate = std::max(1, static_cast<int>(std::lround(static_cast<double>(clip.Rate()) * pitch)));
  SDL_AudioStream* converter = Sdl().NewAudioStream(clip.Format(), static_cast<Uint8>(clip.Channels()), sourceRate,
                                                    target.format, static_cast<Uint8>(target.channels), target.rate);
  if (!converter) {
    if (error) *error = Sdl().GetError();
    return nullptr;
  }
  // The stream owns the converter from here on, so the early return below frees it through the
  // destructor.
  std::unique_ptr<SoundStream> stream(new SoundStream(converter, clip, target, loop));
  if (!stream->file_) {
    if (error) *error = "cannot open \"" + clip.File() + "\"";
    return nullptr;
  }
  return stream;
}

SoundStream::SoundStream(SDL_AudioStream* converter, const SoundClip& clip, SampleLayout target, bool loop)
    : converter_(converter), file_(clip.File(), std::ios::binary), dataOffset_(clip.Header().dataOffset),
      dataBytes_(clip.Header().dataBytes),
      block_(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(clip.Header().FrameBytes())),
      outputFrameBytes_(std::max(1, SDL_AUDIO_BITSIZE(target.format) / 8 * target.channels)),
      silence_(target.format == AUDIO_U8 ? 0x80 : 0), loop_(loop) {
  Rewind();
}

SoundStream::~SoundStream() { Sdl().FreeAudioStream(converter_); }

void SoundStream::Rewind() {
  // A seek fails while an earlier read's fail bit is set, so that is cleared first. If the file
  // never opened, the seek sets the bit again, and Open relies on this to notice.
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(dataOffset_));
  left_ = dataBytes_;
}

bool SoundStream::Feed() {
  if (ended_) {
    // What the converter still holds back comes out once, then the clip is over.
    if (flushed_) return false;
    Sdl().AudioStreamFlush(converter_);
    flushed_ = true;
    return true;
  }
  if (left_ == 0) {
    // A clip without data ends even when it loops; otherwise Fill would rewind forever.
    if (loop_ && dataBytes_ > 0) Rewind(); // the next round follows the last sample straight on
    else ended_ = true;
    return true;
  }
  auto want = static_cast<std::streamsize>(std::min<uint64_t>(left_, block_.size()));
  file_.read(reinterpret_cast<char*>(block_.data()), want);
  // A short read still delivers its bytes, but it leaves the file in a failed state, so the next
  // read gets 0 and ends the clip.
  std::streamsize got = file_.gcount();
  if (got <= 0) {
    ended_ = true; // the file went away or shrank: what was read is all there is
    return true;
  }
  left_ -= static_cast<uint64_t>(got);
  Sdl().AudioStreamPut(converter_, block_.data(), static_cast<int>(got));
  return true;
}

void SoundStream::Fill(uint8_t* out, int bytes) {
  // The converter is asked for whole output frames only. With 4-byte frames, a request for 1026
  // bytes converts 1024 and fills the last 2 with silence.
  int whole = bytes - bytes % outputFrameBytes_;
  int done = 0;
  while (done < whole) {
    int got = Sdl().AudioStreamGet(converter_, out + done, whole - done);
    if (got < 0) break;
    done += got;
    // Feed returns true after a flush, so the converter's tail is fetched before the clip counts
    // as finished.
    if (got == 0 && !Feed()) {
      finished_.store(true, std::memory_order_release);
      break;
    }
  }
  // The silent byte is 0x80 for unsigned 8-bit output, whose middle value is silence, and 0
  // otherwise.
  std::memset(out + done, silence_, static_cast<size_t>(bytes - done));
}

} // namespace eng
