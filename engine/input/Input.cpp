/*
 * Gathers input events in a queue and turns them into one frame's state of touches, keys, stick
 * and focus. The press, move, release and set calls only append an Event; BeginFrame clears the
 * last frame's one-frame flags, drops finished touches and applies the queue in order, and the
 * getters read that result until the next BeginFrame. An event that would hide an earlier one of
 * the same finger or key goes back into the queue for the next frame. SDL events take the same
 * route, through the translator.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/input/SdlInputTranslator.h"

namespace eng {
namespace {
// Press to Cancel must stay first and together, because IsPointer recognises them by one
// comparison with Cancel.
enum class EventKind { Press, Move, Release, Cancel, KeyDown, KeyUp, Back, Focus, Stick };
constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
} // namespace

struct Input::Event {
  EventKind kind;
  int fingerId = 0;
  // The screen point of a press, move or release; for Stick it carries the deflection instead.
  Vector2 point;
  Key key = Key::Unknown;
  bool focused = true;

  bool IsPointer() const { return kind <= EventKind::Cancel; }
  bool IsKey() const { return kind == EventKind::KeyDown || kind == EventKind::KeyUp; }
};
using InputEvent = Input::Event;

struct Input::State {
  // Holds new events and also those the last BeginFrame put off, which come first.
  std::vector<InputEvent> queued;
  std::vector<Touch> pointers; // fingers and the mouse, in the order they went down
  std::vector<Touch> visible;  // what the game reads this frame
  // A key is held from press to release, while down and up last one frame and also tell
  // ApplyKeyEvent which event has to wait.
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> down{};
  std::array<bool, kKeyCount> up{};
  bool back = false;
  bool focus = true;
  std::vector<bool> focusChanges;
  Vector2 stick;
};

namespace {
using InputState = Input::State;

// A value outside the enum falls back to slot 0, Key::Unknown, so the arrays are not read past
// their end.
size_t KeyIndex(Key key) {
  size_t index = static_cast<size_t>(key);
  return index < kKeyCount ? index : 0;
}

bool IsFinished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// The result points into the vector, so it is good only until a pointer is added or erased.
Touch* FindPointer(InputState& s, int fingerId) {
  auto& pointers = s.pointers;
  auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == pointers.end() ? nullptr : &*it;
}

// A finger that ended this frame still counts, since it stays in the list until the next
// BeginFrame.
bool AnyFingerDown(const InputState& s) {
  auto& pointers = s.pointers;
  return std::any_of(pointers.begin(), pointers.end(), [](const Touch& t) { return t.fingerId != Input::kMouseFingerId; });
}

// Touches that ended last frame are gone; the rest rest until an event moves them.
void RetireFinishedPointers(InputState& s) {
  auto& pointers = s.pointers;
  std::erase_if(pointers, IsFinished);
  for (Touch& t : pointers) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

// A touch that began this frame keeps its phase and zero delta; only its position follows.
// Otherwise the steps add up: moves from x 10 to 12 and then to 15 in one frame give a delta of 5.
void MoveTouchTo(Touch& t, Vector2 point) {
  if (t.phase != TouchPhase::Began && !(point == t.position)) {
    t.deltaPosition += point - t.position;
    t.phase = TouchPhase::Moved;
  }
  t.position = point;
}

bool ApplyPress(InputState& s, const InputEvent& e) {
  // A second press of a finger that is still down is dropped. If the finger ended this frame, its
  // entry must first be shown as finished, so the new press waits.
  if (Touch* existing = FindPointer(s, e.fingerId)) return !IsFinished(*existing); // a re-press waits a frame
  bool isMouse = e.fingerId == Input::kMouseFingerId;
  if (isMouse && AnyFingerDown(s)) return true; // the mouse is a touch only while no finger is down
  // A finger takes over from the mouse.
  if (!isMouse) std::erase_if(s.pointers, [](const Touch& t) { return t.fingerId == Input::kMouseFingerId; });
  s.pointers.push_back(Touch{e.fingerId, e.point, {}, TouchPhase::Began});
  return true;
}

bool ApplyLift(InputState& s, const InputEvent& e, TouchPhase endPhase) {
  Touch* t = FindPointer(s, e.fingerId);
  if (!t || IsFinished(*t)) return true;
  if (t->phase == TouchPhase::Began) return false; // seen down for one frame before it ends
  // A cancel carries no real point, so the touch stays where it was last seen.
  if (e.kind == EventKind::Release) MoveTouchTo(*t, e.point);
  t->phase = endPhase;
  return true;
}

// Applies one pointer event; false when it has to wait for the next frame.
bool ApplyPointerEvent(InputState& s, const InputEvent& e) {
  switch (e.kind) {
  case EventKind::Press: return ApplyPress(s, e);
  case EventKind::Move:
    if (Touch* t = FindPointer(s, e.fingerId); t && !IsFinished(*t)) MoveTouchTo(*t, e.point);
    return true;
  case EventKind::Release: return ApplyLift(s, e, TouchPhase::Ended);
  case EventKind::Cancel: return ApplyLift(s, e, TouchPhase::Canceled);
  default: return true;
  }
}

// Applies one key event; false when it has to wait for the next frame (a key let go in the frame
// it went down stays held for that frame).
bool ApplyKeyEvent(InputState& s, const InputEvent& e) {
  size_t k = KeyIndex(e.key);
  if (e.kind == EventKind::KeyDown) {
    // A press of a key already held must not raise down a second time.
    if (s.held[k]) return true;
    // The key went up this frame, and pressing it now would report it as held and up at once.
    if (s.up[k]) return false;
    s.held[k] = s.down[k] = true;
    if (e.key == Key::Escape) s.back = true;
    return true;
  }
  // Focus loss may already have let the key go, so a late release changes nothing.
  if (!s.held[k]) return true;
  if (s.down[k]) return false;
  s.held[k] = false;
  s.up[k] = true;
  return true;
}

// Losing focus (another window, a call on the phone) lets go of everything: the release would
// never reach us, and a key held for ever would steer on by itself.
void LetGoOfEverything(InputState& s) {
  // Cancelled touches stay in the list for this frame so the game sees the phase; the next
  // BeginFrame removes them.
  for (Touch& t : s.pointers)
    if (!IsFinished(t)) t.phase = TouchPhase::Canceled;
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (!s.held[k]) continue;
    s.held[k] = false;
    s.up[k] = true;
  }
  s.stick = {};
}

void ApplyFocus(InputState& s, bool focused) {
  // Losing focus can be reported by both a window event and an app event; only a real change is
  // recorded.
  if (s.focus == focused) return;
  s.focus = focused;
  s.focusChanges.push_back(focused);
  if (!focused) LetGoOfEverything(s);
}

// Once one event of a finger or key has to wait, its later ones wait too, or they would overtake
// it. A key pressed, released and pressed again between two frames reads as down in the first
// frame, up in the second and down in the third. Other fingers and keys are not held back.
void ApplyEvents(InputState& s, std::vector<InputEvent> events) {
  std::vector<int> waitingFingers;
  std::vector<Key> waitingKeys;
  for (const InputEvent& e : events) {
    if (e.IsPointer()) {
      bool waits = std::find(waitingFingers.begin(), waitingFingers.end(), e.fingerId) != waitingFingers.end();
      if (waits || !ApplyPointerEvent(s, e)) {
        if (!waits) waitingFingers.push_back(e.fingerId);
        s.queued.push_back(e);
      }
    } else if (e.IsKey()) {
      bool waits = std::find(waitingKeys.begin(), waitingKeys.end(), e.key) != waitingKeys.end();
      if (waits || !ApplyKeyEvent(s, e)) {
        if (!waits) waitingKeys.push_back(e.key);
        s.queued.push_back(e);
      }
    } else if (e.kind == EventKind::Back) {
      s.back = true;
    } else if (e.kind == EventKind::Stick) {
      s.stick = e.point;
    } else {
      ApplyFocus(s, e.focused);
    }
  }
}

void RebuildVisibleTouches(InputState& s) {
  s.visible.clear();
  bool fingers = AnyFingerDown(s);
  for (const Touch& t : s.pointers)
    if (!fingers || t.fingerId != Input::kMouseFingerId) s.visible.push_back(t);
}



} // namespace

Input::Input() : state_(std::make_unique<State>()), translator_(std::make_unique<SdlInputTranslator>(*this)) {}
Input::~Input() = default;

void Input::Queue(const InputEvent& e) { state_->queued.push_back(e); }

int Input::TouchCount() const { return static_cast<int>(state_->visible.size()); }

// An index out of range is logged and gives a default Touch, whose phase is Began and whose finger
// id is 0, so check TouchCount first.
Touch Input::GetTouch(int index) const {
  const auto& visible = state_->visible;
  if (index < 0 || index >= static_cast<int>(visible.size())) {
    Log::Error("Input: touch index " + std::to_string(index) + " out of range (" + std::to_string(visible.size()) + " touches)");
    return Touch{};
  }
  return visible[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() const { return state_->visible; }

bool Input::GetKey(Key key) const { return state_->held[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) const { return state_->down[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) const { return state_->up[KeyIndex(key)]; }
bool Input::BackPressed() const { return state_->back; }
bool Input::HasFocus() const { return state_->focus; }
Vector2 Input::Stick() const { return state_->stick; }
const std::vector<bool>& Input::FocusChanges() const { return state_->focusChanges; }

void Input::PressPointer(int fingerId, Vector2 screenPoint) { Queue({EventKind::Press, fingerId, screenPoint}); }
void Input::MovePointer(int fingerId, Vector2 screenPoint) { Queue({EventKind::Move, fingerId, screenPoint}); }
void Input::ReleasePointer(int fingerId, Vector2 screenPoint) { Queue({EventKind::Release, fingerId, screenPoint}); }
void Input::CancelPointer(int fingerId) { Queue({EventKind::Cancel, fingerId, {}}); }
void Input::PressKey(Key key) { Queue({EventKind::KeyDown, 0, {}, key}); }
void Input::ReleaseKey(Key key) { Queue({EventKind::KeyUp, 0, {}, key}); }
void Input::PressBack() { Queue({EventKind::Back, 0, {}}); }
void Input::SetStick(Vector2 deflection) { Queue({EventKind::Stick, 0, deflection}); }
void Input::SetFocus(bool focused) { Queue({EventKind::Focus, 0, {}, Key::Unknown, focused}); }

// The order matters: the flags and finished touches of the last frame must go before new events
// are applied, because the waiting rules read them, and the visible list is copied last.
void Input::BeginFrame() {
  InputState& s = *state_;
  s.down.fill(false);
  s.up.fill(false);
  s.back = false;
  s.focusChanges.clear();
  RetireFinishedPointers(s);
  std::vector<InputEvent> events;
  // The swap empties the queue first, so ApplyEvents can put waiting events back without touching
  // the list it is looping over.
  events.swap(s.queued);
  ApplyEvents(s, std::move(events));
  RebuildVisibleTouches(s);
}

// The output's size outlives Reset: the window keeps its size when the input state is cleared.
void Input::Reset() {
  *state_ = State{};
  // The finger ids go too, so a finger still on the screen is ignored until it is pressed again.
  translator_->Reset();
}

// A size that is not positive leaves the old one in place, which keeps ScreenSize above zero for
// the division in the mouse conversion.
void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Input: ignored a screen size of " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

// Zero in either direction means the window size is unknown, and HandleSdlEvent then uses the
// screen size.
void Input::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(width, 0);
  windowHeight_ = std::max(height, 0);
}

Vector2 Input::ScreenSize() const { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }

void Input::HandleSdlEvent(const SDL_Event& event) {
  Vector2 screen = ScreenSize();
  Vector2 window = windowWidth_ > 0 && windowHeight_ > 0
                       ? Vector2{static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)}
                       : screen;
  translator_->Translate(event, screen, window);
}

} // namespace eng
