#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DesignerMap.h"
#include "engine/core/Vector2.h"
#include "engine/platform/ProgramOptions.h"

namespace eng {
class Engine;
class Input;
class Scene;
}

// The crumbtrail program: sets up folders, log and engine from the options, loads the playing
// scene and runs frames until the player quits or the run's limit is reached.
class Program {
public:
  // Returns the process exit code: 0, 2 for bad options or a scene that cannot load, 1 when the
  // screenshot asked for cannot be written.
  int Run(const std::vector<std::string>& args);

private:
  bool Prepare(std::string& error);
  void LoadPlatformSettings() const;
  bool SceneToPlayExists(std::string& error) const;
  bool AutoplayLevelExists(std::string& error) const;
  // The engine's systems for this run; false and a message when one cannot start (no video).
  bool InstallSystems(eng::Engine& engine, std::string& error);
  // Writes --screenshot; false (and an error line) when it cannot.
  bool CaptureLastFrame(eng::Engine& engine);
  void Loop(eng::Engine& engine);
  // One log line with the time from start to the first frame shown, so start-up can be timed.
  void LogFirstFrame() const;
  bool LimitReached() const;
  void PrintResult(const eng::Scene& scene) const;
  // Presses and releases the --tap taps when their time comes, one after another.
  void PressScriptedTaps(eng::Input& input);

  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  eng::ProgramOptions options_;
  DesignerMap designerMap_;
  int64_t frames_ = 0;
  double frameSeconds_ = 0.0;
  double gameSeconds_ = 0.0;
  size_t nextTap_ = 0;
  std::optional<eng::Vector2> tapDown_;
};
