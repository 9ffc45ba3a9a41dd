#pragma once
#include "engine/core/Component.h"

class CanvasUI_Script;

// Operations that the animations of interface pictures call at their key frames.
class AnimationsEventsScript : public eng::Component {
public:
  static constexpr int kUnlockingAttemptsPerLocker = 2;
  CanvasUI_Script* _canvasUIScriptRef = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void SetMeInactive();
  void ShowRewardedAd();
  void PlayNoInternetSound();
  // The advert-loading picture ends: while an episode is being unlocked, every second attempt that
  // found no video opens a locker anyway.
  void ReactAtTheEndAndSetMeInactive();

private:
  CanvasUI_Script* Interface();
};
