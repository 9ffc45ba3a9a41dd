/*
 * Counts an advert page down and reports its end once through onEnded. Start wires the buttons,
 * Update adds real time and refreshes the label, and Close, Skip and Update all finish through
 * End. A rewarded page ends by itself when time runs out, while an interstitial then shows its
 * close button and waits.
 */
#include "engine/services/AdvertPage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace eng {

ENG_REGISTER_COMPONENT(AdvertPage);

void AdvertPage::Fields(FieldVisitor& f) {
  f.Field("countdownLabel", countdownLabel);
  f.Field("closeButton", closeButton);
  f.Field("skipButton", skipButton);
  f.Field("seconds", seconds);
  f.Field("isRewardedVideo", isRewardedVideo);
}

void AdvertPage::Start() {
  if (closeButton) {
    closeButton->SetActive(false);
    if (auto* button = closeButton->GetComponent<Button>()) button->AddClickHandler([this](SceneObject&) { Close(); });
  }
  if (skipButton) {
    skipButton->SetActive(isRewardedVideo);
    if (auto* button = skipButton->GetComponent<Button>()) button->AddClickHandler([this](SceneObject&) { Skip(); });
  }
  ShowCountdown();
}

float AdvertPage::Remaining() const { return std::max(0.0f, seconds - static_cast<float>(_elapsed)); }

void AdvertPage::Update() {
  if (_ended) return;
  _elapsed += GetTime().UnscaledDeltaTime();
  ShowCountdown();
  if (Remaining() > static_cast<float>(Time::kTolerance)) return;
  if (isRewardedVideo) End(AdvertShowCompletion::Completed);
  else if (closeButton) closeButton->SetActive(true);
}

void AdvertPage::ShowCountdown() {
  if (!countdownLabel) return;
  // Rounds up, so half a second left reads 1. Taking off the tolerance first keeps a tiny excess
  // over 2 from showing as 3.
  int left = static_cast<int>(std::ceil(Remaining() - Time::kTolerance));
  if (isRewardedVideo) countdownLabel->SetText("Reward in " + std::to_string(left) + " s");
  else countdownLabel->SetText(left > 0 ? "Close in " + std::to_string(left) : "");
}

void AdvertPage::Close() {
  // Close can be called without the button, so the wait is checked again here.
  if (Remaining() > static_cast<float>(Time::kTolerance)) return;
  End(AdvertShowCompletion::Completed);
}

void AdvertPage::Skip() { End(isRewardedVideo ? AdvertShowCompletion::Skipped : AdvertShowCompletion::Completed); }

void AdvertPage::End(AdvertShowCompletion completion) {
  if (_ended) return;
  // Set before the callback, so a Close or Skip made from inside onEnded does nothing.
  _ended = true;
  if (onEnded) onEnded(completion);
}

} // namespace eng
