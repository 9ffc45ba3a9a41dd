/*
 * Keeps a table of in-use flags indexed by channel number; releasing a channel clears its flag but
 * keeps its slot, so the other sources' numbers stay valid.
 */
#include "engine/audio/AudioBackend.h"

namespace eng {

int AudioBackend::AcquireChannel() {
  for (size_t i = 0; i < inUse_.size(); ++i) {
    if (!inUse_[i]) {
      inUse_[i] = true;
      return static_cast<int>(i);
    }
  }
  inUse_.push_back(true);
  ChannelCountGrew(ChannelCount());
  return ChannelCount() - 1;
}

void AudioBackend::AdoptChannelsOf(const AudioBackend& other) {
  inUse_ = other.inUse_;
  ChannelCountGrew(ChannelCount());
}

void AudioBackend::ReleaseChannel(int channel) {
  if (!ValidChannel(channel)) return;
  Stop(channel);
  inUse_[static_cast<size_t>(channel)] = false;
}

} // namespace eng
