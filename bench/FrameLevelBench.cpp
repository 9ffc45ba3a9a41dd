#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "GameManagerScript.h"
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
  Level1() {
    eng::Log::SetStandardErrorEnabled(false);
    eng::Log::SetMinimumLevel(eng::LogLevel::None);
    auto dir = std::filesystem::temp_directory_path() / "crumbtrail-bench-level1";
    std::filesystem::remove_all(dir);
    eng::DataFolders::SetDataDir(dir);
    eng::ProgramOptions options;
    options.autoplay = true;
    options.headless = true;
    eng::ProgramOptions::SetCurrent(options);
    GameManagerScript::staticSelectedCurrentScene = "1";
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
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);
  }
  ~Level1() { eng::ProgramOptions::SetCurrent(eng::ProgramOptions{}); }

  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  eng::PhysicsSystem* physics = nullptr;
};

// One whole frame: events, fixed steps, logic, animation, drawing.
void BM_FrameLevel1(benchmark::State& state) {
  Level1 level;
  for (auto _ : state) level.engine->Frame(kFrame);
  state.counters["objects"] = static_cast<double>(level.engine->GetScene().ObjectCount());
}
BENCHMARK(BM_FrameLevel1)->Unit(benchmark::kMicrosecond);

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
