#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <cmath>
#include <vector>

#include <unistd.h>

#include "GameManagerScript.h"
#include "HugeLevelMap.h"
#include "LevelGeneratorScript.h"
#include "TheCatScripts/TheCatScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Level 1 of the playing scene with every system the program runs, drawing to the null renderer,
// and the built-in player walking the mouse; two seconds in, so the level is up and moving.
struct Level1 {
  explicit Level1(const std::string& level = "1", int warmFrames = 120, bool autoplay = true,
                  const eng::PixelImage* builtMap = nullptr) {
    LevelGeneratorScript::staticBuiltInMap = builtMap;
    eng::Log::SetStandardErrorEnabled(false);
    eng::Log::SetMinimumLevel(eng::LogLevel::None);
    // One folder per process, so two benchmark runs at once do not remove each other's saves.
    dir = std::filesystem::temp_directory_path() /
          ("crumbtrail-bench-level" + level + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eng::DataFolders::SetDataDir(dir);
    eng::ProgramOptions options;
    options.autoplay = autoplay;
    options.headless = true;
    eng::ProgramOptions::SetCurrent(options);
    GameManagerScript::staticSelectedCurrentScene = level;
    engine = std::make_unique<eng::Engine>();
    eng::RenderSettings settings;
    settings.output = eng::RenderSettings::Output::Null;
    std::string error;
    render = engine->AddSystem(eng::RenderSystem::Open(settings, error));
    engine->AddSystem(std::make_unique<eng::InputSystem>(engine->GetScene()));
    engine->AddSystem(std::make_unique<eng::UiSystem>(*engine));
    engine->AddSystem(std::make_unique<eng::AnimationSystem>());
    engine->AddSystem(eng::AudioSystem::CreateHeadless());
    physics = engine->AddSystem(eng::PhysicsSystem::FromSettings());
    engine->LoadSceneNow("1");
    for (int i = 0; i < warmFrames; ++i) engine->Frame(kFrame);
  }
  ~Level1() {
    engine.reset();
    eng::ProgramOptions::SetCurrent(eng::ProgramOptions{});
    LevelGeneratorScript::staticBuiltInMap = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  eng::PhysicsSystem* physics = nullptr;
};

// A level's start and end within the process (its files already read once): the playing scene
// loaded with level 9, its first frame, then the engine gone.
void BM_StartAndEndLevel9(benchmark::State& state) {
  for (auto _ : state) Level1 level("9", 1, false);
}
BENCHMARK(BM_StartAndEndLevel9)->Unit(benchmark::kMillisecond);

// One whole frame: events, fixed steps, logic, animation, drawing.
void BM_FrameLevel1(benchmark::State& state) {
  Level1 level;
  for (auto _ : state) level.engine->Frame(kFrame);
  state.counters["objects"] = static_cast<double>(level.engine->GetScene().ObjectCount());
}
BENCHMARK(BM_FrameLevel1)->Unit(benchmark::kMicrosecond);

// A whole frame of level 5 and of a world sixteen times its area (level 5's map four by four):
// what a frame costs should follow what is on screen and what moves, not the level's size.
void BM_FrameLevel5(benchmark::State& state) {
  Level1 level("5");
  for (auto _ : state) level.engine->Frame(kFrame);
  state.counters["objects"] = static_cast<double>(level.engine->GetScene().ObjectCount());
}
BENCHMARK(BM_FrameLevel5)->Unit(benchmark::kMicrosecond);

void BM_FrameHugeLevel(benchmark::State& state) {
  Level1 level("5", 120, true, &benchsupport::HugeLevelMap());
  for (auto _ : state) level.engine->Frame(kFrame);
  state.counters["objects"] = static_cast<double>(level.engine->GetScene().ObjectCount());
}
BENCHMARK(BM_FrameHugeLevel)->Unit(benchmark::kMicrosecond);

// One physics step of level 5 and of the huge world.
void StepOf(benchmark::State& state, Level1& level) {
  level.engine->GetTime().SetInFixedStep(true);
  for (auto _ : state) level.physics->FixedStep(eng::Time::kFixedStep);
  level.engine->GetTime().SetInFixedStep(false);
  state.counters["colliders"] = static_cast<double>(level.physics->World().ColliderCount());
}
void BM_PhysicsStepLevel5(benchmark::State& state) {
  Level1 level("5");
  StepOf(state, level);
}
BENCHMARK(BM_PhysicsStepLevel5)->Unit(benchmark::kMicrosecond);
void BM_PhysicsStepHugeLevel(benchmark::State& state) {
  Level1 level("5", 120, true, &benchsupport::HugeLevelMap());
  StepOf(state, level);
}
BENCHMARK(BM_PhysicsStepHugeLevel)->Unit(benchmark::kMicrosecond);

// A whole frame of level 7, its two cats past their harmless first seconds and the built-in
// player on its way (ten seconds in).
void BM_FrameLevel7(benchmark::State& state) {
  Level1 level("7", 600);
  for (auto _ : state) level.engine->Frame(kFrame);
  state.counters["objects"] = static_cast<double>(level.engine->GetScene().ObjectCount());
}
BENCHMARK(BM_FrameLevel7)->Unit(benchmark::kMicrosecond);

// One timed frame, kept out of line so a profiler can count the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(eng::Engine& engine) { engine.Frame(kFrame); }

// Level 4's world (a level's worth of walls) with N cats in a ring around the mouse standing in
// the middle of its widest room, all on screen and hunting it: each sees it, casts a ray every
// 0.2 s and runs at it, pinned where it stands (run speed 0) so none ever reaches it. N = 0 is the
// same world without cats.
void BM_FrameCats(benchmark::State& state) {
  Level1 level("4", 10, false);
  eng::Scene& scene = level.engine->GetScene();
  const eng::Vector3 mouse{12, 13, 0};
  scene.Find("Player")->GetTransform().SetPosition(mouse);
  for (int i = 0; i < 110; ++i) level.engine->Frame(kFrame);
  int cats = static_cast<int>(state.range(0));
  std::vector<TheCatScript*> hunters;
  for (int i = 0; i < cats; ++i) {
    float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(cats);
    eng::Vector3 at{mouse.x + 2.8f * std::cos(angle), mouse.y + 2.8f * std::sin(angle), 0};
    auto* container = eng::Prefabs::Instantiate(scene, "Prefabs/_Scene Elements/_Cats/Cat A", at, {});
    hunters.push_back(container->GetComponentInChildren<TheCatScript>());
  }
  for (int i = 0; i < 150; ++i) {
    for (TheCatScript* cat : hunters) cat->catRunSpeed = 0.0f;
    level.engine->Frame(kFrame);
  }
  for (auto _ : state) TimedFrame(*level.engine);
  int hunting = 0, rays = 0;
  for (TheCatScript* cat : hunters) {
    hunting += cat->catMode == "Hunt";
    rays += cat->RaysInFlight();
  }
  state.counters["hunting"] = hunting;
  state.counters["rays"] = rays;
}
BENCHMARK(BM_FrameCats)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
// The same sixty frames every run, so that counted instructions of two builds compare frame for frame.
BENCHMARK(BM_FrameCats)->Arg(0)->Arg(10)->Iterations(60)->Unit(benchmark::kMicrosecond);

// The components' start, update and late update of one frame.
void BM_FrameLevel1Logic(benchmark::State& state) {
  Level1 level;
  eng::Scene& scene = level.engine->GetScene();
  for (auto _ : state) {
    level.engine->GetTime().BeginFrame(kFrame);
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
  }
}
BENCHMARK(BM_FrameLevel1Logic)->Unit(benchmark::kMicrosecond);

// One physics step of the level (a 60 Hz frame holds one or none).
void BM_FrameLevel1Physics(benchmark::State& state) {
  Level1 level;
  level.engine->GetTime().SetInFixedStep(true);
  for (auto _ : state) level.physics->FixedStep(eng::Time::kFixedStep);
  level.engine->GetTime().SetInFixedStep(false);
}
BENCHMARK(BM_FrameLevel1Physics)->Unit(benchmark::kMicrosecond);

// Drawing the frame (world and interface) to the null renderer.
void BM_FrameLevel1Drawing(benchmark::State& state) {
  Level1 level;
  for (auto _ : state) level.render->Draw();
}
BENCHMARK(BM_FrameLevel1Drawing)->Unit(benchmark::kMicrosecond);

} // namespace
