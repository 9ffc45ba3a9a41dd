#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The cheapest component that still does work every frame.
class Spinner : public eng::Component {
public:
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};
ENG_REGISTER_COMPONENT(Spinner);

// One frame of a scene of 10,000 objects, each with one component that updates.
void BM_FrameUpdate10k(benchmark::State& state) {
  constexpr int kObjects = 10000;
  eng::Engine engine;
  for (int i = 0; i < kObjects; ++i) engine.GetScene().CreateObject("Spinner")->AddComponent<Spinner>();
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kObjects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdate10k)->Unit(benchmark::kMicrosecond);

// A 20-object template (a root with 19 children, each with a component and fields) instantiated and
// destroyed again; the template file is parsed once and cached.
void BM_InstantiateTemplate20(benchmark::State& state) {
  auto root = std::filesystem::temp_directory_path() / ("crumbtrail-bench-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Prefabs");
  {
    std::ofstream out(root / "Prefabs/Twenty.json");
    out << R"({"name": "Twenty", "components": [{"type": "Spinner"}], "children": [)";
    for (int i = 0; i < 19; ++i)
      out << (i ? "," : "") << R"({"name": "Part )" << i << R"(", "position": [)" << i
          << R"(, 1], "components": [{"type": "Spinner"}]})";
    out << "]}";
  }
  eng::Assets::Instance().SetRoots({root});
  eng::Log::SetStandardErrorEnabled(false);
  eng::Engine engine;
  for (auto _ : state) {
    eng::SceneObject* copy = eng::Prefabs::Instantiate(engine.GetScene(), "Prefabs/Twenty", {1, 2, 0}, {});
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine.GetScene().DestroyImmediate(*copy);
    state.ResumeTiming();
  }
  eng::Assets::Instance().SetRoots(eng::Assets::DefaultRoots());
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

} // namespace
