#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool StartVideo(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::string first = SDL_GetError();
  // No display (a server, a test run): the dummy driver still gives a window surface to draw on.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    Log::Warning("No display (" + first + "); drawing without showing a window");
    return true;
  }
  error = "cannot start video: " + first;
  return false;
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

bool Window::IsFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }

bool Window::SetFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
  return false;
}

Vector2 Window::PointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace eng
