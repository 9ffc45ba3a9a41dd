#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace eng {

// Turns SDL's events into calls on one engine's Input: fingers (normalized, y down) and the left mouse button
// (window pixels, y down) become pointers at screen points (pixels, y up); scancodes become keys;
// the phone's back key and Escape are the back key; window and app focus become focus changes.
// Mouse events SDL makes up from fingers, and fingers it makes up from the mouse, are dropped so
// one press is never seen twice.
class SdlInputTranslator {
public:
  explicit SdlInputTranslator(Input& input) : input_(input) {}

  void Translate(const SDL_Event& event, Vector2 screenSize, Vector2 windowSize);
  void Reset() { fingers_.clear(); }

  static Key KeyForScancode(int scancode);

private:
  struct FingerSlot {
    int64_t touchId;
    int64_t fingerId;
    int id;
  };

  void TranslateFinger(const SDL_Event& event, Vector2 screenSize);
  void TranslateMouse(const SDL_Event& event, Vector2 screenSize, Vector2 windowSize);
  void TranslateKey(const SDL_Event& event);
  int IdForNewFinger(int64_t touchId, int64_t fingerId);
  std::optional<int> IdOfFinger(int64_t touchId, int64_t fingerId) const;
  void ForgetFinger(int64_t touchId, int64_t fingerId);

  Input& input_;
  std::vector<FingerSlot> fingers_;
};

} // namespace eng
