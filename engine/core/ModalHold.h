#pragma once

namespace eng {

// A full-screen page of a platform service (an advert) is up: game time and every sound stand
// still until it closes. The engine reads it at the start of each frame; real time goes on.
class ModalHold {
public:
  static void Set(bool held) { held_ = held; }
  static bool IsHeld() { return held_; }

private:
  static inline bool held_ = false;
};

} // namespace eng
