#include "engine/services/ScriptedAdvertService.h"

#include "engine/core/MainThreadQueue.h"

namespace eng {

void ScriptedAdvertService::Present(const std::string& unitId, AdvertKind /*kind*/) {
  ++shows_;
  lastUnit_ = unitId;
  if (holdShows_) return;
  AdvertShowCompletion ending = AdvertShowCompletion::Completed;
  if (!endings_.empty()) {
    ending = endings_.front();
    endings_.pop_front();
  }
  // The ending comes between frames, after the show start, as the client's would.
  Finish(ending);
}

} // namespace eng
