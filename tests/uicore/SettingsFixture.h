#pragma once
#include <memory>

#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/UI_SliderScript.h"
#include "UiCoreFixture.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/ShareService.h"
#include "engine/ui/Slider.h"

namespace uicoretest {

// Share requests kept for reading back.
class RecordingShare : public eng::ShareService {
public:
  Outcome Share(const Request& request) override {
    requests->push_back(request);
    return {true, "shared"};
  }
  std::shared_ptr<std::vector<Request>> requests = std::make_shared<std::vector<Request>>();
};

// The real interface with a game manager on a fresh data folder, and the player's ways of reaching
// the settings: taps on buttons and on points along a slider's track.
class SettingsFixture : public UiCoreFixture {
protected:
  void SetUp() override {
    UiCoreFixture::SetUp();
    GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = 0;
    GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese = 0;
    GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = 0;
    CanvasUI_Script::displaySupportMenuPanelCounter = 0;
  }
  void TearDown() override {
    GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = 0;
    GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese = 0;
    GameManagerScript::static_dayWhenUpdateInfoWasDisplayed = 0;
    CanvasUI_Script::displaySupportMenuPanelCounter = 0;
    UiCoreFixture::TearDown();
  }
  CanvasUI_Script* StartMenu() { return StartScene("0", true); }

  // A tap that waits out the block the previous press put up, as a player waits for the panel.
  void TapWhenFree(const std::string& path) {
    harness.StepSeconds(0.1);
    while (ui->AreClicksBlocked()) harness.Step();
    TapOn(path);
  }
  void OpenSettings() { TapWhenFree("Start Menu Panel/Buttons Panel Start/Button Settings"); }

  eng::Slider* SliderAt(const std::string& path) {
    eng::SceneObject* o = Child(path);
    return o ? o->GetComponent<eng::Slider>() : nullptr;
  }
  // A tap at a fraction (0 left end, 1 right end) of the way along a slider's track.
  void TapSlider(const std::string& path, float fraction) {
    harness.StepSeconds(0.1);
    while (ui->AreClicksBlocked()) harness.Step();
    eng::SceneObject* area = Child(path + "/Handle Area");
    ASSERT_NE(area, nullptr) << path;
    eng::RectF r = area->GetComponent<eng::RectTransform>()->CanvasRect();
    harness.Tap({r.x + r.w * fraction, r.y + r.h * 0.5f});
  }
  // What the next start of the game reads from the saved file.
  GameManagerScript* ReadSavedGame() {
    return scene().CreateObject("Next Start")->AddComponent<GameManagerScript>();
  }
  int CountLogged(const std::string& line) { return harness.Logs().Count(line); }
};

} // namespace uicoretest
