#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameManagerScript.h"
#include "LoadingManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/InterfaceRun.h"

namespace playingtest {

// The shipped playing scene, loaded from its file as the program loads it, with the systems the
// program runs (interface, animation, physics; sound to the null backend) on a 540 x 960 screen and
// a fresh data folder. Touches land at screen points; keys go through the input layer.
class PlayingSceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    dataDir = testsupport::StartInterfaceRun(harness, "playing");
    std::filesystem::create_directories(dataDir);
    harness.GetEngine().AddSystem(eng::PhysicsSystem::FromSettings());
  }
  void TearDown() override {
    GameManagerScript::staticSelectedCurrentScene = "0";
    harness.GetTime().SetTimeScale(1.0f);
    harness.GetInput().Reset();
    eng::Screen::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Loads the playing scene for a selection ("0" the menu, "3" level 3) and runs its first frame.
  void Play(const std::string& selection) {
    GameManagerScript::staticSelectedCurrentScene = selection;
    std::string error;
    ASSERT_TRUE(harness.LoadScene("1", &error)) << error;
    harness.Step();
    ui = scene().FindObjectOfType<CanvasUI_Script>();
    ASSERT_NE(ui, nullptr);
  }
  // A level past its intro: the cover is gone and pausing is allowed.
  void PlayPastIntro(const std::string& level = "3") {
    Play(level);
    harness.StepSeconds(2.5);
  }

  eng::Scene& scene() { return harness.GetScene(); }
  // The screen point at the centre of an interface object, where a finger presses it.
  eng::Vector2 CentreOf(const eng::SceneObject* o) const {
    eng::RectF r = o->GetComponent<eng::RectTransform>()->CanvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  void TapOn(const eng::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->ActiveInHierarchy()) << o->Name() << " is not showing";
    harness.Tap(CentreOf(o));
  }
  void PressAndReleaseKey(eng::Key key) {
    harness.PressKey(key);
    harness.Step();
    harness.ReleaseKey(key);
    harness.Step();
  }
  // The back key, as a phone's back button or Escape gives it: seen on the next frame.
  void Back() {
    harness.Back();
    harness.Step();
  }
  bool Logged(const std::string& line) { return harness.Logs().Contains(line); }
  int CountLogged(const std::string& line) { return harness.Logs().Count(line); }
  static bool Showing(const eng::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  eng::Harness harness{1.0f / 60.0f};
  std::filesystem::path dataDir;
  CanvasUI_Script* ui = nullptr;
};

} // namespace playingtest
