#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/services/AdvertService.h"

namespace eng {

class TextLabel;

// The full-screen page of an advert shown in the game's own window. It counts in real time (game
// time stands still under it): an interstitial can be closed once its wait is over; a rewarded
// video runs its countdown and ends watched, or is skipped, which forfeits the reward.
class AdvertPage : public Component {
public:
  TextLabel* countdownLabel = nullptr;
  SceneObject* closeButton = nullptr; // interstitial: shows when it may be closed
  SceneObject* skipButton = nullptr;  // rewarded video: ends it unwatched
  float seconds = 3.0f;               // interstitial: wait before closing; video: its length
  bool isRewardedVideo = false;

  std::function<void(AdvertShowCompletion)> onEnded;

  void Fields(FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  // What the page's buttons do (wired to them when the page starts).
  void Close();
  void Skip();
  float Remaining() const;

private:
  void End(AdvertShowCompletion completion);
  void ShowCountdown();

  double _elapsed = 0.0;
  bool _ended = false;
};

} // namespace eng
