#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

union SDL_Event;

namespace eng {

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
  Unknown, Left, Right, Up, Down, W, A, S, D, E, Space, LeftShift, RightShift, Escape, Enter, F3, F11, F12, Count
};

// What the player does this frame: touches (the mouse acts as the first touch when no finger is
// down), keys, the back key (Escape, or the phone's back) and window focus. The input system fills
// it at the start of every frame; tests inject the same events.
class Input {
public:
  // The mouse's finger id: real fingers get ids from 0 up, so it never clashes with one.
  static constexpr int kMouseFingerId = -1;
  // The output's size until the window system says otherwise (the default portrait window).
  static constexpr int kDefaultScreenWidth = 540;
  static constexpr int kDefaultScreenHeight = 960;

  static int TouchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  static bool BackPressed();        // the back key went down this frame
  static bool HasFocus();
  // Every change of focus this frame, in order (usually none or one).
  static const std::vector<bool>& FocusChanges();

  // Event side (the input system and the test harness): events collected since the last frame are
  // turned into this frame's state by BeginFrame. A pointer that goes down and up between two
  // frames is seen as Began in one frame and Ended in the next, so a quick tap is never lost.
  static void PressPointer(int fingerId, Vector2 screenPoint);
  static void MovePointer(int fingerId, Vector2 screenPoint);
  static void ReleasePointer(int fingerId, Vector2 screenPoint);
  static void CancelPointer(int fingerId);
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  static void PressBack();
  // Losing focus cancels every touch and lets go of every key.
  static void SetFocus(bool focused);
  static void BeginFrame();
  // Forgets every touch, key, focus change and queued event (the screen size stays).
  static void Reset();

  // The drawing output in pixels (the window system sets it on every resize), used to turn SDL's
  // normalized finger and window mouse coordinates into screen points. The window size matters
  // only where it differs from the output (high-density displays); unset, it equals the output.
  static void SetScreenSize(int width, int height);
  static void SetWindowSize(int width, int height);
  static Vector2 ScreenSize();
  // Turns one SDL event into the calls above; other events are ignored.
  static void HandleSdlEvent(const SDL_Event& event);
};

} // namespace eng
