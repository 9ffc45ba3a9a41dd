#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A high-density screen: a window of 540 x 960 points whose output has twice as many pixels each
// way. The game draws at the output's pixels (sharp, not blown up) and a click at a window point
// lands on what is drawn under it.
namespace {

void PushMouse(uint32_t type, uint32_t windowId, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST(HighDensity, ATwiceDenseOutputIsDrawnAtItsPixelsAndClicksLandWhereTheyAreSeen) {
  eng::Screen::Reset();
  eng::Harness harness;
  std::string error;
  auto window = eng::Window::Open("Crumbtrail", 540, 960, error);
  ASSERT_TRUE(window) << error;
  uint32_t windowId = window->Id();
  auto output = eng::SdlRenderer::Offscreen(1080, 1920, error); // stands in for the dense output
  ASSERT_TRUE(output) << error;
  auto* render = harness.GetEngine().AddSystem(std::make_unique<eng::RenderSystem>(std::move(output), std::move(window), false));
  harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));

  auto& scene = harness.GetScene();
  auto* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(8.0f);
  auto* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<eng::RectTransform>();
  auto* canvas = canvasObject->AddComponent<eng::Canvas>();
  auto* buttonObject = scene.CreateObject("Button", &canvasObject->GetTransform());
  auto* rect = buttonObject->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta({400, 200}); // reference units, at the centre
  buttonObject->AddComponent<eng::Image>()->SetColor({1, 0, 0, 1});
  auto* button = buttonObject->AddComponent<eng::Button>();
  int clicks = 0;
  button->AddClickHandler([&](eng::SceneObject&) { ++clicks; });
  harness.Step();

  EXPECT_EQ(eng::Screen::Width(), 1080);
  EXPECT_EQ(eng::Screen::Height(), 1920);
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 120.0f) << "the world at twice the pixels of a plain 540 x 960 window";
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f) << "the interface at the reference size: every pixel its own";
  eng::RectF r = rect->CanvasRect();
  EXPECT_FLOAT_EQ(r.w, 400.0f);
  EXPECT_FLOAT_EQ(r.h, 200.0f);

  // A click in the window's middle point (270, 480) is the output's pixel (540, 960): the button.
  PushMouse(SDL_MOUSEBUTTONDOWN, windowId, 270, 480);
  harness.Step(2);
  PushMouse(SDL_MOUSEBUTTONUP, windowId, 270, 480);
  harness.Step(2);
  EXPECT_EQ(clicks, 1);
  // A click at the window point over the button's right edge in output pixels (740) misses it:
  // points are not pixels.
  PushMouse(SDL_MOUSEBUTTONDOWN, windowId, 380, 480);
  harness.Step(2);
  PushMouse(SDL_MOUSEBUTTONUP, windowId, 380, 480);
  harness.Step(2);
  EXPECT_EQ(clicks, 1);

  auto file = std::filesystem::temp_directory_path() / ("crumbtrail-dense-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(render->CaptureNow(file));
  auto image = eng::PixelImage::LoadFile(file, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width(), 1080);
  EXPECT_EQ(image->Height(), 1920);
  eng::Color middle = image->GetPixel(540, 960), edge = image->GetPixel(739, 960), outside = image->GetPixel(741, 960);
  EXPECT_GT(middle.r, 0.9f);
  EXPECT_GT(edge.r, 0.9f) << "the button is 400 output pixels wide";
  EXPECT_LT(outside.r, 0.5f);
  std::filesystem::remove(file);
  harness.GetEngine().GetScene().DestroyEverything();
  eng::Screen::Reset();
}

} // namespace
