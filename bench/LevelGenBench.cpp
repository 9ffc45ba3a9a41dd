#include <benchmark/benchmark.h>

#include "GameManagerScript.h"
#include "HugeLevelMap.h"
#include "LevelGeneratorScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelImage.h"

namespace {

// The shipped level with the most map pixels, by its number in the generator's map list.
int LargestShippedLevel(const LevelGeneratorScript& generator) {
  int best = 0;
  int bestPixels = -1;
  for (const eng::MapRef& map : generator.mapsArray) {
    std::string error;
    auto image = eng::PixelImage::LoadResource(map.path, error);
    if (image && image->Width() * image->Height() > bestPixels) {
      bestPixels = image->Width() * image->Height();
      best = std::stoi(map.Name());
    }
  }
  return best;
}

// Building a shipped level (the largest unless one is named) from its map with the scene's generator template: background,
// every element and the camera limits. Templates are parsed once and cached; the map is read by
// every build, as a level load does.
void GenerateLevel(benchmark::State& state, const eng::PixelImage* builtMap, int shippedLevel = 0) {
  eng::Log::SetStandardErrorEnabled(false);
  eng::Log::SetMinimumLevel(eng::LogLevel::None);
  eng::Engine engine;
  eng::Scene& scene = engine.GetScene();
  eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Build Settings");
  eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Main Camera");
  eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Player Container")->SetName("Player Container");
  eng::SceneObject* generatorObject = eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Level Generator");
  auto* generator = generatorObject ? generatorObject->GetComponent<LevelGeneratorScript>() : nullptr;
  if (!generator) {
    state.SkipWithError("no generator template: build the generatortemplate target");
    return;
  }
  int level = shippedLevel ? shippedLevel : LargestShippedLevel(*generator);
  if (builtMap) level = 5;
  GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
  LevelGeneratorScript::staticBuiltInMap = builtMap;
  scene.DestroyImmediate(*generatorObject);
  size_t before = scene.ObjectCount();
  size_t built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    generatorObject = eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Level Generator");
    generator = generatorObject->GetComponent<LevelGeneratorScript>();
    state.ResumeTiming();
    generator->Start();
    state.PauseTiming();
    built = scene.ObjectCount() - before;
    scene.DestroyImmediate(*generatorObject);
    engine.Frame(0.0f); // ends the camera's routines and clears what was destroyed
    state.ResumeTiming();
  }
  state.counters["level"] = level;
  state.counters["scene_objects"] = static_cast<double>(built);
  GameManagerScript::staticSelectedCurrentScene = "0";
  LevelGeneratorScript::staticBuiltInMap = nullptr;
}

void BM_GenerateLevel(benchmark::State& state) { GenerateLevel(state, nullptr); }
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMicrosecond);

// Level 5, the level whose build the start waits for in the measured runs.
void BM_GenerateLevel5(benchmark::State& state) { GenerateLevel(state, nullptr, 5); }
BENCHMARK(BM_GenerateLevel5)->Unit(benchmark::kMicrosecond);

// The world of sixteen times level 5's area: the build should grow with what it makes.
void BM_GenerateHugeLevel(benchmark::State& state) { GenerateLevel(state, &benchsupport::HugeLevelMap()); }
BENCHMARK(BM_GenerateHugeLevel)->Unit(benchmark::kMicrosecond);

} // namespace
