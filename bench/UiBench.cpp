// The interface's share of a frame with a menu-sized tree: 20 panels of 10 buttons, each button a
// picture with a caption (600 interface objects). Measured apart: the start of a frame (layout of
// every canvas and the pointer events of one held finger) and drawing to the null renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kPanels = 20;
constexpr int kButtonsPerPanel = 10;

eng::RectTransform* AddRect(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vector2 position,
                            eng::Vector2 size) {
  auto* rect = scene.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

struct Menu {
  Menu() {
    eng::Log::SetMinimumLevel(eng::LogLevel::None);
    eng::Screen::SetSize(540, 960);
    ui = engine.AddSystem(std::make_unique<eng::UiSystem>(engine));
    eng::Scene& scene = engine.GetScene();
    eng::SceneObject* canvas = scene.CreateObject("Canvas UI");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      auto* panel = AddRect(scene, "Panel " + std::to_string(p), &canvas->GetTransform(), {0, 0}, {900, 1600});
      panel->Object().AddComponent<eng::Image>();
      for (int b = 0; b < kButtonsPerPanel; ++b) {
        auto* button = AddRect(scene, "Button " + std::to_string(b), &panel->GetTransform(),
                               {0, 700.0f - b * 150.0f}, {600, 120});
        button->Object().AddComponent<eng::Image>();
        button->Object().AddComponent<eng::Button>();
        auto* caption = AddRect(scene, "Caption", &button->GetTransform(), {0, 0}, {560, 100});
        caption->Object().AddComponent<eng::TextLabel>()->SetText("Level " + std::to_string(b + 1));
      }
    }
  }
  eng::Engine engine;
  eng::UiSystem* ui;
};

void BM_InterfaceFrameStart(benchmark::State& state) {
  Menu menu;
  eng::Input& input = menu.engine.GetInput();
  input.PressPointer(0, {270, 480});
  input.BeginFrame();
  for (auto _ : state) {
    menu.ui->BeginFrame();
    input.BeginFrame(); // the finger stays down
  }
}
BENCHMARK(BM_InterfaceFrameStart)->Unit(benchmark::kMicrosecond);

void BM_InterfaceDraw(benchmark::State& state) {
  Menu menu;
  eng::NullRenderer renderer({540, 960});
  menu.ui->DrawLayerContents(renderer); // labels render once, then come from their textures
  for (auto _ : state) {
    renderer.Clear(eng::Color::Black());
    menu.ui->DrawLayerContents(renderer);
  }
  state.counters["draw_calls"] = static_cast<double>(renderer.Calls().size());
}
BENCHMARK(BM_InterfaceDraw)->Unit(benchmark::kMicrosecond);

} // namespace
