#include "engine/platform/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"

namespace eng {
namespace {

ProgramOptions& CurrentOptions() {
  static ProgramOptions options;
  return options;
}

constexpr double kShortestFixedDt = 1e-4;

template <class T> bool ParseWhole(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseReal(const std::string& text, double& out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(out);
}

// "540x960": two whole numbers from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

// "270,480@1.5": a window point and a time of frame time, each a finite number, none negative.
bool ParseTap(const std::string& text, ProgramOptions::ScriptedTap& tap) {
  auto comma = text.find(',');
  auto at = text.find('@');
  if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
  double x = 0, y = 0, seconds = 0;
  if (!ParseReal(text.substr(0, comma), x) || !ParseReal(text.substr(comma + 1, at - comma - 1), y) ||
      !ParseReal(text.substr(at + 1), seconds))
    return false;
  if (x < 0 || y < 0 || seconds < 0 || x > 16384 || y > 16384) return false;
  tap = {static_cast<float>(x), static_cast<float>(y), seconds};
  return true;
}

struct OptionSpec {
  bool takesValue;
  std::function<bool(ProgramOptions&, const std::string&, std::string&)> apply;
};

const std::map<std::string, OptionSpec>& Specs() {
  static const std::map<std::string, OptionSpec> specs = {
      {"--data-dir", {true, [](ProgramOptions& o, const std::string& v, std::string&) { o.dataDir = v; return true; }}},
      {"--assets", {true, [](ProgramOptions& o, const std::string& v, std::string&) { o.assetsDir = v; return true; }}},
      {"--level", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (!ParseWhole(v, o.level) || o.level < 0) return e = "--level takes a level number (0 is the menu), not \"" + v + "\"", false;
         o.levelGiven = true;
         return true;
       }}},
      {"--map", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--map takes a level source (.txt) or a map image", false;
         o.mapFile = v;
         return true;
       }}},
      {"--headless", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.headless = true; return true; }}},
      {"--autoplay", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.autoplay = true; return true; }}},
      {"--autoplay-blind", {false, [](ProgramOptions& o, const std::string&, std::string&) {
         o.autoplay = true;
         o.autoplayBlind = true;
         return true;
       }}},
      {"--frames", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         int64_t n = 0;
         if (!ParseWhole(v, n) || n < 0) return e = "--frames takes a whole number of frames, not \"" + v + "\"", false;
         o.frames = n;
         return true;
       }}},
      {"--seconds", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         double s = 0;
         if (!ParseReal(v, s) || s < 0) return e = "--seconds takes a number of seconds, not \"" + v + "\"", false;
         o.seconds = s;
         return true;
       }}},
      {"--fixed-dt", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         // Held as a float and summed every frame: a length too small to move the clocks would
         // never end a run (1e-50 is a positive double but a float 0).
         double s = 0;
         if (!ParseReal(v, s) || s < kShortestFixedDt || s > 1)
           return e = "--fixed-dt takes a frame length in seconds (0.0001 to 1), not \"" + v + "\"", false;
         o.fixedDt = static_cast<float>(s);
         return true;
       }}},
      {"--seed", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (!ParseWhole(v, o.seed)) return e = "--seed takes a whole number, not \"" + v + "\"", false;
         o.seedGiven = true;
         return true;
       }}},
      {"--log-level", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         LogLevel level;
         if (!Log::ParseLevel(v, level)) return e = "--log-level takes info, warning, error or none, not \"" + v + "\"", false;
         o.logLevel = v;
         return true;
       }}},
      {"--window", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) return e = "--window takes a size WxH such as 540x960, not \"" + v + "\"", false;
         return true;
       }}},
      {"--tap", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         ProgramOptions::ScriptedTap tap;
         if (!ParseTap(v, tap)) return e = "--tap takes a window point and a time X,Y@S such as 270,480@1.5, not \"" + v + "\"", false;
         o.taps.push_back(tap);
         return true;
       }}},
      {"--screenshot", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--screenshot takes a file name", false;
         o.screenshot = v;
         return true;
       }}},
      {"--renderer", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v != "software" && v != "accelerated") return e = "--renderer takes software or accelerated, not \"" + v + "\"", false;
         o.softwareRenderer = v == "software";
         return true;
       }}},
      {"--scene", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--scene takes a scene name", false;
         o.scene = v;
         return true;
       }}},
      {"--offline", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.offline = true; return true; }}},
      {"--fullscreen", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.fullScreen = true; return true; }}},
      {"--windowed", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.fullScreen = false; return true; }}},
      {"--remote-config", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--remote-config takes a file name", false;
         o.remoteConfigFile = v;
         return true;
       }}},
      {"--adverts-offline", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.advertsOffline = true; return true; }}},
      {"--adverts-load-failure", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.advertsLoadFailure = true; return true; }}},
      {"--adverts-show-failure", {true, [](ProgramOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--adverts-show-failure takes an error name", false;
         o.advertsShowFailure = v;
         return true;
       }}},
      {"--debug-physics", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.debugPhysics = true; return true; }}},
      {"--version", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.showVersion = true; return true; }}},
      {"--help", {false, [](ProgramOptions& o, const std::string&, std::string&) { o.showHelp = true; return true; }}},
  };
  return specs;
}

} // namespace

bool ProgramOptions::Parse(const std::vector<std::string>& args, ProgramOptions& out, std::string& error) {
  out = ProgramOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto it = Specs().find(name);
    if (it == Specs().end()) {
      error = "unknown option \"" + args[i] + "\" (see --help)";
      return false;
    }
    std::string value;
    if (it->second.takesValue) {
      if (inlineValue) value = *inlineValue;
      else if (i + 1 < args.size()) value = args[++i];
      else {
        error = name + " needs a value";
        return false;
      }
    } else if (inlineValue) {
      error = name + " takes no value";
      return false;
    }
    if (!it->second.apply(out, value, error)) return false;
  }
  return true;
}

std::string ProgramOptions::HelpText() {
  return "Usage: crumbtrail [options]\n"
         "  --data-dir DIR     where the saved game, log and settings live\n"
         "  --assets DIR       read the game's resources from DIR\n"
         "  --level N          start on level N (0 is the start menu)\n"
         "  --map FILE         play a level source (.txt) or map image in the place of --level N (default 1)\n"
         "  --headless         no window and no sound device\n"
         "  --autoplay         a built-in player plays the level (the run ends with the level)\n"
         "  --autoplay-blind   the same player, paying no heed to cats (to measure how dangerous they are)\n"
         "  --frames N         quit after N frames\n"
         "  --seconds S        quit after S seconds of frame time\n"
         "  --fixed-dt S       every frame lasts exactly S seconds\n"
         "  --seed N           seed of the random draws\n"
         "  --log-level L      info, warning, error or none\n"
         "  --offline          act as if the network were unreachable\n"
         "  --remote-config F  read the remote configuration from F (in the data folder when relative)\n"
         "  --adverts-offline  adverts act as if there were no network\n"
         "  --adverts-load-failure  adverts fail to load\n"
         "  --adverts-show-failure E  showing an advert fails with the error named E\n"
         "  --window WxH       size of the window (default 540x960)\n"
         "  --fullscreen, --windowed  full screen or a window for this run (F11 switches and is remembered)\n"
         "  --screenshot FILE  write the last frame of the run to a PNG file\n"
         "  --tap X,Y@S        tap the window at X,Y (pixels from the top left) after S seconds (repeatable)\n"
         "  --renderer R       software or accelerated (default) drawing\n"
         "  --check-content    (first) check every level, template and scene, then quit\n"
         "  --debug-physics    draw collider outlines over the picture (F3 switches them)\n"
         "  --version          print the version and quit\n"
         "  --help             print this help and quit\n";
}

const ProgramOptions& ProgramOptions::Current() { return CurrentOptions(); }
void ProgramOptions::SetCurrent(const ProgramOptions& options) { CurrentOptions() = options; }

} // namespace eng
