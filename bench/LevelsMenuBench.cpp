// What the levels menu costs each scene load: the interface template is made with one page per
// episode and one button per level, from the build settings. Measured for the shipped 5 levels, a
// hundred levels and the thousand a build can have, apart from the rest of the interface (0 levels).
#include <benchmark/benchmark.h>

#include "ApplicationBuildSettingsScript.h"
#include "LocalizationScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

void BM_InterfaceWithLevelsMenu(benchmark::State& state) {
  eng::Log::SetMinimumLevel(eng::LogLevel::None);
  eng::Engine engine;
  eng::Scene& scene = engine.GetScene();
  eng::SceneObject* managers = scene.CreateObject("Managers");
  auto* settings = managers->AddComponent<ApplicationBuildSettingsScript>();
  settings->levelsAmountInGame = static_cast<int>(state.range(0));
  settings->levelsPerEpisode = 10;
  managers->AddComponent<LocalizationScript>();
  for (auto _ : state) {
    eng::SceneObject* ui = eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Canvas UI");
    benchmark::DoNotOptimize(ui);
    state.PauseTiming();
    scene.DestroyImmediate(*ui);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InterfaceWithLevelsMenu)->Arg(0)->Arg(5)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
