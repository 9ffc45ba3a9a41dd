/*
 * Wraps one SDL window together with the video subsystem it needs. Open starts video, creates the
 * window and hands it to a Window, whose destructor undoes both; a failure along the way yields
 * null and a message in error.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {

bool StartVideo(std::string& error) {
  // Must come first: the calls through Sdl() below need the library loaded.
  if (!SdlFunctions::Get()) {
    error = std::string("cannot start video: ") + SdlFunctions::kSoname + " could not be loaded";
    return false;
  }
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // Saved now because a failed second attempt would replace SDL's error text, and the first reason
  // is the one reported.
  std::string first = Sdl().GetError();
  // No display (a server, a test run): the dummy driver still gives a window surface to draw on.
  Sdl().SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO) == 0) {
    Log::Warning("No display (" + first + "); drawing without showing a window");
    return true;
  }
  error = "cannot start video: " + first;
  return false;
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  SDL_Window* window = Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + Sdl().GetError();
    // SDL counts subsystem starts, so this balances StartVideo when no Window exists to do it.
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<Window>(new Window(window));
}

// The window goes before the video subsystem it depends on.
Window::~Window() {
  Sdl().DestroyWindow(window_);
  Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const { return Sdl().GetWindowID(window_); }

// This SDL constant includes the plain full screen bit, so either kind of full screen counts.
bool Window::IsFullScreen() const { return (Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }

bool Window::SetFullScreen(bool on) {
  if (Sdl().SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  Log::Warning(std::string("Cannot switch full screen: ") + Sdl().GetError());
  return false;
}

Vector2 Window::PointSize() const {
  int w = 0, h = 0;
  Sdl().GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace eng
