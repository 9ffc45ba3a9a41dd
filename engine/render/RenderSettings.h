#pragma once
#include <filesystem>
#include <string>

namespace eng {

// How the render system shows the game.
struct RenderSettings {
  enum class Output {
    Window,    // a window (the dummy video driver without a display)
    Offscreen, // a picture in memory: headless runs, drawn only when a capture is asked for
    Null,      // nothing drawn; picture sizes still read
  };
  Output output = Output::Window;
  int width = 540;
  int height = 960;
  bool software = false; // SDL's software renderer instead of an accelerated one
  bool fullScreen = false; // the window opens full screen (F11 switches)
  // Where the player's F11 choice is kept (platform settings); empty, it is not kept.
  std::filesystem::path fullScreenSettingsFile;
  std::string title = "Crumbtrail";
};

} // namespace eng
