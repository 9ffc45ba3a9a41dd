#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"

struct SDL_Window;

namespace eng {

// The game's window: resizable, high-DPI aware, switchable to full screen. It owns SDL's video
// start-up; without a display SDL's dummy video driver is used, so drawing and captures still work.
class Window {
public:
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  uint32_t Id() const;
  bool IsFullScreen() const;
  void ToggleFullScreen();
  // Full screen at the desktop's resolution, or back to the window; false (and a warning) when
  // the display refuses.
  bool SetFullScreen(bool on);
  // Size in window points (what mouse events report); the output may have more pixels.
  Vector2 PointSize() const;

private:
  explicit Window(SDL_Window* window) : window_(window) {}
  SDL_Window* window_;
};

} // namespace eng
