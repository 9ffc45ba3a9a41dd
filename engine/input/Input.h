#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

union SDL_Event;

namespace eng {

class SdlInputTranslator;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Screen points are pixels with the origin at the bottom left, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the engine read (SDL scancodes are mapped onto these).
enum class Key {
  Unknown, Left, Right, Up, Down, W, A, S, D, E, Space, LeftShift, RightShift, Escape, Enter, F3, F11, F12, Tab,
  // A game controller's buttons (every controller plugged in acts as one).
  PadA, PadB, PadUp, PadDown, PadLeft, PadRight,
  Count
};

// What the player does this frame: touches (the mouse acts as the first touch when no finger is
// down), keys, a game controller's buttons and stick, the back key (Escape, the phone's back, a
// controller's Start or Back) and window focus. The input system fills
// it at the start of every frame; tests inject the same events.
class Input {
public:
  // The mouse's finger id: real fingers get ids from 0 up, so it never clashes with one.
  static constexpr int kMouseFingerId = -1;
  // The output's size until the window system says otherwise (the default portrait window).
  static constexpr int kDefaultScreenWidth = 540;
  static constexpr int kDefaultScreenHeight = 960;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  int TouchCount() const;
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const;

  bool GetKey(Key key) const;      // held
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKeyUp(Key key) const;    // went up this frame
  bool BackPressed() const;        // the back key went down this frame
  bool HasFocus() const;
  // A game controller's left stick: x right, y up, length 0..1 (its dead zone already taken off).
  Vector2 Stick() const;
  // Every change of focus this frame, in order (usually none or one).
  const std::vector<bool>& FocusChanges() const;

  // Event side (the input system and the test harness): events collected since the last frame are
  // turned into this frame's state by BeginFrame. A pointer that goes down and up between two
  // frames is seen as Began in one frame and Ended in the next, so a quick tap is never lost.
  void PressPointer(int fingerId, Vector2 screenPoint);
  void MovePointer(int fingerId, Vector2 screenPoint);
  void ReleasePointer(int fingerId, Vector2 screenPoint);
  void CancelPointer(int fingerId);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void PressBack();
  void SetStick(Vector2 deflection);
  // Losing focus cancels every touch and lets go of every key.
  void SetFocus(bool focused);
  void BeginFrame();
  // Forgets every touch, key, focus change and queued event (the screen size stays).
  void Reset();

  // The drawing output in pixels (the window system sets it on every resize), used to turn SDL's
  // normalized finger and window mouse coordinates into screen points. The window size matters
  // only where it differs from the output (high-density displays); unset, it equals the output.
  void SetScreenSize(int width, int height);
  void SetWindowSize(int width, int height);
  Vector2 ScreenSize() const;
  // Turns one SDL event into the calls above; other events are ignored.
  void HandleSdlEvent(const SDL_Event& event);

  struct Event;
  struct State;

private:
  void Queue(const Event& e);

  std::unique_ptr<State> state_;
  std::unique_ptr<SdlInputTranslator> translator_;
  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
};

} // namespace eng
