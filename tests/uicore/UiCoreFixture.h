#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "LocalizationScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "support/InterfaceRun.h"

namespace uicoretest {

// A headless scene with the real "Canvas UI" template on a 540 x 960 screen, the build settings
// (5 levels), the fixed names and an audio manager without sounds, so every sound the interface
// asks for shows in the log as "Sound: <name> not found". The game manager is added on request.
class UiCoreFixture : public ::testing::Test {
protected:
  void SetUp() override {
    dataDir = testsupport::StartInterfaceRun(harness, "uicore");
    auto* managers = scene().CreateObject("Managers");
    settings = managers->AddComponent<ApplicationBuildSettingsScript>();
    settings->levelsAmountInGame = 5;
    settings->levelsPerEpisode = 10;
    settings->episodesTresholdsArray = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    settings->applicationVersion = "2.3.4";
    managers->AddComponent<LocalizationScript>();
    managers->AddComponent<AudioManagerScript>();
  }
  void TearDown() override {
    GameManagerScript::staticSelectedCurrentScene = "0";
    harness.GetTime().SetTimeScale(1.0f);
    harness.GetInput().Reset();
    eng::Screen::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Builds the interface for a selection ("0" the menu, "3" level 3) and runs its first frame.
  CanvasUI_Script* StartScene(const std::string& selection, bool withGameManager = false) {
    GameManagerScript::staticSelectedCurrentScene = selection;
    if (withGameManager) gameManager = scene().CreateObject("Game Manager")->AddComponent<GameManagerScript>();
    eng::SceneObject* root = eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/Canvas UI");
    // Without the interface nothing else in a test means anything: end it here.
    if (!root) throw std::runtime_error("the Canvas UI template did not load: " + harness.Logs().Texts().back());
    ui = root->GetComponent<CanvasUI_Script>();
    harness.Step();
    return ui;
  }
  // Runs the level past its first 2 s, when pause requests start being accepted.
  CanvasUI_Script* StartLevelReadyToPause(const std::string& level = "3") {
    StartScene(level);
    harness.StepSeconds(2.1);
    EXPECT_TRUE(ui->isAllowedToChangePauseStatus);
    return ui;
  }

  eng::Scene& scene() { return harness.GetScene(); }
  eng::SceneObject* Child(const std::string& path) const { return ui ? ui->Object().FindChild(path) : nullptr; }
  // A tap at the centre of an interface object, as a player's finger would.
  void TapOn(const std::string& path) {
    eng::SceneObject* o = Child(path);
    ASSERT_NE(o, nullptr) << path;
    eng::RectF r = o->GetComponent<eng::RectTransform>()->CanvasRect();
    harness.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  }
  bool Logged(const std::string& line) { return harness.Logs().Contains(line); }
  bool SoundAsked(const std::string& name) { return Logged("Sound: " + name + " not found"); }
  static std::string StateOf(eng::SceneObject* o) {
    auto* a = o ? o->GetComponent<eng::Animator>() : nullptr;
    return a ? a->CurrentStateName() : std::string();
  }

  eng::Harness harness{1.0f / 60.0f};
  std::filesystem::path dataDir;
  ApplicationBuildSettingsScript* settings = nullptr;
  GameManagerScript* gameManager = nullptr;
  CanvasUI_Script* ui = nullptr;
};

} // namespace uicoretest
