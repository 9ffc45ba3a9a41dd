/*
 * Sorts SDL events by type and turns them into calls on Input, which queues them until its next
 * BeginFrame. Fingers go through a table that maps SDL's pair of touch and finger id to a small
 * id: a press adds an entry, motion looks it up and a release removes it. Mouse and key events
 * need no table, as Input itself copes with repeated presses and stray releases.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

void SdlInputTranslator::Translate(const SDL_Event& event, Vector2 screenSize, Vector2 windowSize) {
  switch (event.type) {
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: TranslateFinger(event, screenSize); break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
  case SDL_MOUSEMOTION: TranslateMouse(event, screenSize, windowSize); break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: TranslateKey(event); break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.SetFocus(true);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.SetFocus(false);
    break;
  case SDL_APP_WILLENTERBACKGROUND: input_.SetFocus(false); break;
  case SDL_APP_DIDENTERFOREGROUND: input_.SetFocus(true); break;
  default: break;
  }
}

void SdlInputTranslator::TranslateFinger(const SDL_Event& event, Vector2 screenSize) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  // SDL gives 0..1 with y down. On a 540x960 screen, (0.25, 0.25) becomes (135, 720).
  Vector2 point{f.x * screenSize.x, (1.0f - f.y) * screenSize.y};
  if (event.type == SDL_FINGERDOWN) {
    input_.PressPointer(IdForNewFinger(f.touchId, f.fingerId), point);
    return;
  }
  std::optional<int> id = IdOfFinger(f.touchId, f.fingerId);
  // Without a known press there is no id to move or release, for example after Reset.
  if (!id) return;
  if (event.type == SDL_FINGERMOTION) {
    input_.MovePointer(*id, point);
  } else {
    input_.ReleasePointer(*id, point);
    // Forgotten only after the release is queued. A new finger may get the same id at once; Input
    // then holds its press back until the old touch has been shown as ended.
    ForgetFinger(f.touchId, f.fingerId);
  }
}

void SdlInputTranslator::TranslateMouse(const SDL_Event& event, Vector2 screenSize, Vector2 windowSize) {
  auto toScreen = [&](int x, int y) {
    // With a 270x480 window and a 540x960 output the scale is 2, so the mouse at (100, 50) becomes
    // (200, 860).
    Vector2 scale{screenSize.x / windowSize.x, screenSize.y / windowSize.y};
    return Vector2{static_cast<float>(x) * scale.x, screenSize.y - static_cast<float>(y) * scale.y};
  };
  if (event.type == SDL_MOUSEMOTION) {
    // Motion counts only while the left button is down; a hovering mouse is no touch.
    if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
    input_.MovePointer(Input::kMouseFingerId, toScreen(event.motion.x, event.motion.y));
    return;
  }
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  if (event.type == SDL_MOUSEBUTTONDOWN)
    input_.PressPointer(Input::kMouseFingerId, toScreen(b.x, b.y));
  else
    input_.ReleasePointer(Input::kMouseFingerId, toScreen(b.x, b.y));
}

void SdlInputTranslator::TranslateKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& k = event.key;
  // Auto-repeat is not a new press.
  if (k.repeat) return;
  if (k.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    // The phone's back key has no held state, so its release is dropped. Escape goes on as a
    // normal key, and Input raises back when it goes down.
    if (event.type == SDL_KEYDOWN) input_.PressBack();
    return;
  }
  Key key = KeyForScancode(k.keysym.scancode);
  if (key == Key::Unknown) return;
  if (event.type == SDL_KEYDOWN)
    input_.PressKey(key);
  else
    input_.ReleaseKey(key);
}

Key SdlInputTranslator::KeyForScancode(int scancode) {
  switch (scancode) {
  case SDL_SCANCODE_LEFT: return Key::Left;
  case SDL_SCANCODE_RIGHT: return Key::Right;
  case SDL_SCANCODE_UP: return Key::Up;
  case SDL_SCANCODE_DOWN: return Key::Down;
  case SDL_SCANCODE_W: return Key::W;
  case SDL_SCANCODE_A: return Key::A;
  case SDL_SCANCODE_S: return Key::S;
  case SDL_SCANCODE_D: return Key::D;
  case SDL_SCANCODE_E: return Key::E;
  case SDL_SCANCODE_SPACE: return Key::Space;
  case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
  case SDL_SCANCODE_RSHIFT: return Key::RightShift;
  case SDL_SCANCODE_ESCAPE: return Key::Escape;
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER: return Key::Enter;
  case SDL_SCANCODE_F3: return Key::F3;
  case SDL_SCANCODE_F11: return Key::F11;
  case SDL_SCANCODE_F12: return Key::F12;
  case SDL_SCANCODE_TAB: return Key::Tab;
  default: return Key::Unknown;
  }
}

// Real fingers get the smallest id not in use, as phones number them.
int SdlInputTranslator::IdForNewFinger(int64_t touchId, int64_t fingerId) {
  // A finger pressed again without a release keeps its id, so the table has one entry for each
  // finger.
  if (std::optional<int> known = IdOfFinger(touchId, fingerId)) return *known;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; })) ++id;
  fingers_.push_back({touchId, fingerId, id});
  return id;
}

std::optional<int> SdlInputTranslator::IdOfFinger(int64_t touchId, int64_t fingerId) const {
  // Both ids must match, since finger ids from two touch devices could be equal.
  for (const FingerSlot& s : fingers_)
    if (s.touchId == touchId && s.fingerId == fingerId) return s.id;
  return std::nullopt;
}

void SdlInputTranslator::ForgetFinger(int64_t touchId, int64_t fingerId) {
  std::erase_if(fingers_, [&](const FingerSlot& s) { return s.touchId == touchId && s.fingerId == fingerId; });
}

} // namespace eng
