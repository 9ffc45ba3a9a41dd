#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The program's command line, parsed strictly: an unknown option or a bad number is an error.
struct ProgramOptions {
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  int level = 0; // the start selection: 0 is the menu
  bool levelGiven = false;
  std::optional<std::string> mapFile; // a level source or map image played in the place of --level N
  bool headless = false;
  bool autoplay = false;
  bool autoplayBlind = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<float> fixedDt;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string logLevel = "info";
  bool offline = false; // the network counts as unreachable, whatever platform.json says
  std::optional<std::string> remoteConfigFile;
  // Advert faults, to try the game's fallbacks (see PlatformSettings).
  bool advertsOffline = false;
  bool advertsLoadFailure = false;
  std::optional<std::string> advertsShowFailure;
  bool debugPhysics = false; // collider outlines drawn from the start (F3 switches them)
  bool showVersion = false;
  bool showHelp = false;
  // Drawing: the window's size in points, a capture of the last frame, the renderer, another scene.
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<std::string> screenshot;
  bool softwareRenderer = false;
  std::optional<bool> fullScreen; // --fullscreen or --windowed for this run; unset, platform.json decides
  std::optional<std::string> scene;
  // Taps a person would make, for looking at panels in a run: at a window point (pixels from the
  // top left, as a screenshot shows it) once that much frame time has passed.
  struct ScriptedTap {
    float x = 0.0f;
    float y = 0.0f;
    double atSeconds = 0.0;
  };
  std::vector<ScriptedTap> taps;

  // Parses argv; on failure returns false with a one-line message.
  static bool Parse(const std::vector<std::string>& args, ProgramOptions& out, std::string& error);
  static std::string HelpText();

  // The options of this run, for components that read them (the start selection).
  static const ProgramOptions& Current();
  static void SetCurrent(const ProgramOptions& options);
};

} // namespace eng
