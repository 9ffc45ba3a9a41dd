/*
 * Drives a real SDL window through the render system and checks what reaches the rest of the
 * engine: screen size, camera view, full-screen state, pointer input and the request to quit. The
 * fixture opens a 200 x 400 window and runs one frame. Tests then change the window, press harness
 * keys or push SDL events, and step the harness, since the effects are looked for only after
 * frames have run. One test stands apart from the fixture because it has to open two windows in
 * turn from the same settings file.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace {

// A real window (SDL's dummy video driver under CTest) with the render system pumping its events.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::RenderSettings settings;
    settings.width = 200;
    settings.height = 400;
    std::string error;
    auto system = eng::RenderSystem::Open(settings, error);
    ASSERT_TRUE(system) << error;
    render = harness.GetEngine().AddSystem(std::move(system));
    camera = harness.GetScene().CreateObject("Main Camera")->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(5);
    harness.Step();
  }
  SDL_Window* Handle() const { return render->GetWindow()->Handle(); }

  eng::Harness harness;
  eng::RenderSystem* render = nullptr;
  eng::Camera* camera = nullptr;
};

TEST_F(WindowTest, OpensAtTheAskedSizeAndTheViewWidthFollowsAResize) {
  EXPECT_EQ(eng::Screen::Width(), 200);
  EXPECT_EQ(eng::Screen::Height(), 400);
  // Orthographic size 5 is half the view's height, so the view is 10 units high and 10 * 200 / 400
  // = 5 wide. After the resize the height stays 10 and the width becomes 10 * 600 / 400 = 15.
  EXPECT_NEAR(camera->ViewSize().x, 5.0f, 1e-4);
  SDL_SetWindowSize(Handle(), 600, 400);
  harness.Step(2);
  EXPECT_EQ(eng::Screen::Width(), 600);
  EXPECT_EQ(eng::Screen::Height(), 400);
  EXPECT_NEAR(camera->ViewSize().y, 10.0f, 1e-4);
  EXPECT_NEAR(camera->ViewSize().x, 15.0f, 1e-4);
}

TEST_F(WindowTest, F11SwitchesFullScreenOnAndOff) {
  ASSERT_FALSE(render->GetWindow()->IsFullScreen());
  harness.PressKey(eng::Key::F11);
  harness.Step();
  EXPECT_TRUE(render->GetWindow()->IsFullScreen());
  // Letting go must not switch the mode back. It also makes the next PressKey a fresh press and
  // not a key still held.
  harness.ReleaseKey(eng::Key::F11);
  harness.Step();
  EXPECT_TRUE(render->GetWindow()->IsFullScreen());
  harness.PressKey(eng::Key::F11);
  harness.Step();
  EXPECT_FALSE(render->GetWindow()->IsFullScreen());
}

TEST_F(WindowTest, EachF11TellsTheNewStateSoItCanBeRemembered) {
  std::vector<bool> told;
  render->SetFullScreenListener([&](bool on) { told.push_back(on); });
  for (int i = 0; i < 2; ++i) {
    harness.PressKey(eng::Key::F11);
    harness.Step();
    harness.ReleaseKey(eng::Key::F11);
    harness.Step();
  }
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The first pass finds no full-screen entry in the file, opens windowed and presses F11, which has
// to write the choice to the file. The second pass, with a new harness, reads that choice and must
// open full screen; it stops there, before another F11 could undo it.
TEST(WindowSettingsTest, F11IsKeptInThePlatformSettingsAndTheNextWindowOpensThatWay) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("crumbtrail-window-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "platform.json";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // Load reads it.
  std::ofstream(file) << R"({"offline": true})";
  for (bool expectedAtOpen : {false, true}) {
    eng::Harness harness;
    eng::RenderSettings settings;
    settings.fullScreen = eng::PlatformSettings::Load(file).fullScreen;
    settings.fullScreenSettingsFile = file;
    std::string error;
    auto* render = harness.GetEngine().AddSystem(eng::RenderSystem::Open(settings, error));
    ASSERT_TRUE(render) << error;
    EXPECT_EQ(render->GetWindow()->IsFullScreen(), expectedAtOpen);
    if (expectedAtOpen) break;
    harness.PressKey(eng::Key::F11);
    harness.Step();
    EXPECT_TRUE(eng::PlatformSettings::Load(file).fullScreen);
    EXPECT_TRUE(eng::PlatformSettings::Load(file).offline) << "the other settings stay";
  }
  std::filesystem::remove_all(dir);
}

TEST_F(WindowTest, PointerEventsOfTheWindowReachInputWithYUp) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = render->GetWindow()->Id();
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 50;
  press.button.y = 100; // from the top
  SDL_PushEvent(&press);
  harness.Step(2); // pumped at the end of one frame's start, seen by input the next
  ASSERT_EQ(harness.GetInput().TouchCount(), 1);
  EXPECT_FLOAT_EQ(harness.GetInput().GetTouch(0).position.x, 50);
  // SDL counts y from the top and input from the bottom: 400 - 100 = 300.
  EXPECT_FLOAT_EQ(harness.GetInput().GetTouch(0).position.y, 300);
}

TEST_F(WindowTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Pushing only queues the event; the engine learns of it when the next step pumps the queue.
  EXPECT_FALSE(harness.GetEngine().QuitRequested());
  harness.Step();
  EXPECT_TRUE(harness.GetEngine().QuitRequested());
}

} // namespace
