#include "Program.h"
#include "PhysicsOutlines.h"

#include "GameManagerScript.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/ScriptedAdvertService.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "tools/check/ContentCheckProgram.h"

namespace {
constexpr const char* kPlayingScene = "1";
constexpr double kTargetFrame = 1.0 / 60.0;
// The advert client of the run: pages in the window, or instant answers headless. It goes before
// the engine whose scene holds its pages.
struct AdvertClientForThisRun {
  AdvertClientForThisRun(eng::Engine& engine, bool headless) {
    std::unique_ptr<eng::AdvertService> service;
    if (headless) {
      service = std::make_unique<eng::ScriptedAdvertService>();
    } else {
      service = std::make_unique<eng::DesktopAdvertService>(
          engine.GetScene(), eng::DesktopAdvertService::Pages{"Prefabs/_Adverts/Interstitial Advert Page",
                                                               "Prefabs/_Adverts/Rewarded Advert Page",
                                                               "Prefabs/_Adverts/Banner Advert Strip"});
    }
    service->SetFaults(eng::PlatformSettings::Current().adverts);
    eng::AdvertService::SetCurrent(std::move(service));
  }
  ~AdvertClientForThisRun() { eng::AdvertService::SetCurrent(nullptr); }
};

} // namespace

int Program::Run(const std::vector<std::string>& args) {
  // The content check takes the rest of the command line as its own.
  if (!args.empty() && args.front() == "--check-content")
    return contentcheck::RunContentCheck(std::vector<std::string>(args.begin() + 1, args.end()));
  std::string error;
  if (!eng::ProgramOptions::Parse(args, options_, error)) {
    std::fprintf(stderr, "crumbtrail: %s\n", error.c_str());
    return 2;
  }
  if (options_.showHelp) {
    std::fputs(eng::ProgramOptions::HelpText().c_str(), stdout);
    return 0;
  }
  if (options_.showVersion) {
    std::printf("crumbtrail %s\n", CRUMBTRAIL_VERSION);
    return 0;
  }
  if (!Prepare(error)) {
    std::fprintf(stderr, "crumbtrail: %s\n", error.c_str());
    return 2;
  }
  eng::Engine engine;
  engine.GetRandom().Seed(options_.seed);
  if (!InstallSystems(engine, error)) {
    std::fprintf(stderr, "crumbtrail: %s\n", error.c_str());
    return 2;
  }
  AdvertClientForThisRun adverts(engine, options_.headless);
  if (!engine.LoadSceneNow(options_.scene.value_or(kPlayingScene), &error)) {
    // The engine has logged why; it is said again only when errors are kept out of the log.
    if (eng::Log::MinimumLevel() > eng::LogLevel::Error) std::fprintf(stderr, "crumbtrail: %s\n", error.c_str());
    return 2;
  }
  Loop(engine);
  bool captured = !options_.screenshot || CaptureLastFrame(engine);
  if (options_.headless || options_.frames || options_.seconds) PrintResult(engine.GetScene());
  engine.EndForProgramExit();
  return captured ? 0 : 1;
}

bool Program::Prepare(std::string& error) {
  eng::ProgramOptions::SetCurrent(options_);
  eng::LogLevel level = eng::LogLevel::Info;
  eng::Log::ParseLevel(options_.logLevel, level);
  eng::Log::SetMinimumLevel(level);

  std::filesystem::path dataDir = options_.dataDir ? std::filesystem::path(*options_.dataDir) : eng::DataFolders::DefaultDataDir();
  std::string folderError;
  std::error_code ec;
  bool folderUsable = eng::DataFolders::SetDataDir(dataDir, &folderError);
  if (folderUsable) {
    eng::Log::OpenFile(dataDir / "crumbtrail.log");
  } else if (options_.dataDir && !std::filesystem::is_directory(dataDir, ec)) {
    // A folder named on the command line that cannot even be made is a bad option.
    error = folderError;
    return false;
  } else {
    // A folder that exists but cannot be written (or an unusable default) must not stop play: the
    // log stays on standard error and saves report their failure.
    eng::Log::Error("The data folder cannot be used (" + folderError + "); nothing will be saved");
  }

  if (options_.assetsDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*options_.assetsDir, ec)) {
      error = "--assets: \"" + *options_.assetsDir + "\" is not a readable folder";
      return false;
    }
    eng::Assets::Instance().SetRoots({*options_.assetsDir});
  }
  if (options_.mapFile) {
    // A designer's map takes a level's place, the first level's unless --level names another.
    if (!options_.levelGiven) options_.level = 1, options_.levelGiven = true;
    if (options_.level == 0) {
      error = "--map plays a level: give it --level N with N from 1, not the menu";
      return false;
    }
    if (!designerMap_.PlayInSlot(*options_.mapFile, options_.level, error)) return false;
    eng::ProgramOptions::SetCurrent(options_);
  }
  if (!SceneToPlayExists(error) || !AutoplayLevelExists(error)) return false;
  // Only a run that goes on to play touches the folder: a refused command line is one line.
  if (folderUsable) {
    for (const std::string& name : eng::RemoveAbandonedTemporaries(dataDir))
      eng::Log::Info("Removed " + name + ", the unfinished save of a run that ended while saving");
  }
  LoadPlatformSettings();
  // The start selection: the menu, or the level asked for.
  if (options_.levelGiven) GameManagerScript::staticSelectedCurrentScene = std::to_string(options_.level);
  return true;
}

bool Program::SceneToPlayExists(std::string& error) const {
  // Found before anything starts, so a wrong --assets folder or --scene name is one line.
  std::string scene = "Scenes/" + options_.scene.value_or(kPlayingScene);
  if (eng::Assets::Instance().Exists(eng::ResourceKind::Scene, scene)) return true;
  error = scene + ".json: scene not found";
  if (options_.assetsDir) error += " in \"" + *options_.assetsDir + "\"";
  return false;
}

bool Program::AutoplayLevelExists(std::string& error) const {
  // The built-in player ends the run when its level ends; in the menu or on a level without a map
  // nothing would ever end it. (Scripted taps may lead from the menu into a level; such a run ends
  // at its frame or time limit.)
  if (!options_.autoplay || options_.scene || !options_.taps.empty()) return true;
  if (!options_.levelGiven || options_.level == 0) {
    error = "--autoplay plays a level: give it --level N with N from 1";
    return false;
  }
  std::string map = "Maps/" + std::to_string(options_.level);
  if (eng::Assets::Instance().Exists(eng::ResourceKind::Map, map)) return true;
  error = "--autoplay: there is no level " + std::to_string(options_.level) + " (no map image " + map + ")";
  return false;
}

void Program::LoadPlatformSettings() const {
  auto settings = eng::PlatformSettings::Load(eng::DataFolders::DataDir() / eng::PlatformSettings::kFileName);
  settings.ApplyOptions(options_);
  eng::PlatformSettings::SetCurrent(settings);
  // The remote configuration is read from the file the settings name, relative to the data folder.
  std::filesystem::path remoteFile = settings.remoteConfigFile;
  if (remoteFile.is_relative()) remoteFile = eng::DataFolders::DataDir() / remoteFile;
  eng::RemoteConfigService::SetCurrent(std::make_unique<eng::DesktopRemoteConfig>(remoteFile));
  if (options_.headless) eng::OpenUrl::SetBrowser(eng::OpenUrl::LoggingBrowser());
}

bool Program::InstallSystems(eng::Engine& engine, std::string& error) {
  eng::RenderSettings render;
  render.output = options_.headless ? eng::RenderSettings::Output::Offscreen : eng::RenderSettings::Output::Window;
  render.width = options_.windowWidth;
  render.height = options_.windowHeight;
  render.software = options_.softwareRenderer;
  render.fullScreen = eng::PlatformSettings::Current().fullScreen;
  render.fullScreenSettingsFile = eng::DataFolders::DataDir() / eng::PlatformSettings::kFileName;
  auto renderSystem = eng::RenderSystem::Open(render, error);
  if (!renderSystem) return false;
  // The window pumps the platform's events first, so input sees them in the same frame, and the
  // interface gets its pointer events before the frame updates.
  engine.AddSystem(std::move(renderSystem));
  // A headless run is played by its script or the built-in player alone: a pad that happens to be
  // plugged in must not steer it, and opening the pads costs the start a device scan.
  if (!options_.headless) engine.AddSystem(std::make_unique<eng::GameControllers>(engine.GetInput()));
  engine.AddSystem(std::make_unique<eng::InputSystem>(engine.GetScene()));
  engine.AddSystem(std::make_unique<eng::UiSystem>(engine));
  engine.AddSystem(std::make_unique<eng::AnimationSystem>());
  engine.AddSystem(options_.headless ? eng::AudioSystem::CreateHeadless() : eng::AudioSystem::CreateForDevice());
  engine.AddSystem(eng::PhysicsSystem::FromSettings());
  engine.AddSystem(std::make_unique<PhysicsOutlines>(engine, options_.debugPhysics));
  return true;
}

bool Program::CaptureLastFrame(eng::Engine& engine) {
  auto* render = engine.GetSystem<eng::RenderSystem>();
  return render && render->CaptureNow(*options_.screenshot);
}

bool Program::LimitReached() const {
  if (options_.frames && frames_ >= *options_.frames) return true;
  if (options_.seconds && frameSeconds_ + eng::Time::kTolerance >= *options_.seconds) return true;
  return false;
}

void Program::Loop(eng::Engine& engine) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!engine.QuitRequested() && !LimitReached()) {
    float dt;
    if (options_.fixedDt) {
      dt = *options_.fixedDt;
    } else if (frames_ == 0) {
      // The first frame goes at once, as long as a frame should be; the pace starts after it.
      dt = static_cast<float>(kTargetFrame);
      last = Clock::now();
    } else {
      auto now = Clock::now();
      double elapsed = std::chrono::duration<double>(now - last).count();
      if (elapsed < kTargetFrame) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kTargetFrame - elapsed));
        now = Clock::now();
        elapsed = std::chrono::duration<double>(now - last).count();
      }
      last = now;
      dt = static_cast<float>(elapsed);
    }
    PressScriptedTaps(engine.GetInput());
    engine.Frame(dt);
    if (frames_ == 0) LogFirstFrame();
    ++frames_;
    frameSeconds_ += engine.GetTime().UnscaledDeltaTime();
    gameSeconds_ = engine.GetTime().GameTime();
  }
}

void Program::LogFirstFrame() const {
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  std::string what = options_.scene ? "scene \"" + *options_.scene + "\""
                     : GameManagerScript::staticSelectedCurrentScene == "0"
                         ? std::string("menu")
                         : "level " + GameManagerScript::staticSelectedCurrentScene;
  eng::Log::Info("First " + what + " frame " + std::to_string(took.count()) + " ms after start");
}

void Program::PressScriptedTaps(eng::Input& input) {
  // A tap goes down in one frame and up in the next, as a finger's would.
  if (tapDown_) {
    input.ReleasePointer(eng::Input::kMouseFingerId, *tapDown_);
    tapDown_.reset();
  }
  if (nextTap_ >= options_.taps.size()) return;
  const auto& tap = options_.taps[nextTap_];
  if (frameSeconds_ + eng::Time::kTolerance < tap.atSeconds) return;
  ++nextTap_;
  // Input counts from the bottom left of the window.
  tapDown_ = eng::Vector2{tap.x, input.ScreenSize().y - tap.y};
  input.PressPointer(eng::Input::kMouseFingerId, *tapDown_);
}

// The game says how the run stands when it ends (a scene without a game manager has nothing to say).
void Program::PrintResult(const eng::Scene& scene) const {
  const auto* game = scene.FindObjectOfType<GameManagerScript>(true);
  std::string result = game ? game->RunResult() : "level=- status=- cheese=- caught=0 points=- total=-";
  std::printf("result: %s frames=%lld game_seconds=%.2f\n", result.c_str(), static_cast<long long>(frames_), gameSeconds_);
  std::fflush(stdout);
}
