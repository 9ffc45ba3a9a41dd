#pragma once
#include <deque>

#include "engine/services/AdvertService.h"

namespace eng {

// The advert client of headless runs and tests: an advert ends as soon as it is shown (between
// frames, as a watched one would), completed unless a test scripted another ending. Nothing is drawn.
class ScriptedAdvertService : public AdvertService {
public:
  // The endings of the next shows, in order; when none is left a show completes.
  void ScriptEndings(std::deque<AdvertShowCompletion> endings) { endings_ = std::move(endings); }
  // Shows stay up until EndShow: for tests that look at the game while an advert is up.
  void SetHoldShows(bool hold) { holdShows_ = hold; }
  void EndShow(AdvertShowCompletion completion) { Finish(completion); }
  int ShowsPresented() const { return shows_; }
  const std::string& LastShownUnit() const { return lastUnit_; }

protected:
  void Present(const std::string& unitId, AdvertKind kind) override;
  void PresentBanner(bool /*shown*/) override {}

private:
  std::deque<AdvertShowCompletion> endings_;
  bool holdShows_ = false;
  int shows_ = 0;
  std::string lastUnit_;
};

} // namespace eng
