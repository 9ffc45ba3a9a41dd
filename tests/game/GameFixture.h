#pragma once
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/platform/DataFolders.h"
#include "engine/services/AnalyticsService.h"
#include "engine/testing/Harness.h"

namespace gametest {

// Analytics that keeps what it is sent, for reading back.
class RecordingAnalytics : public eng::AnalyticsService {
public:
  struct Event {
    std::string name;
    eng::AnalyticsParams params;
  };
  void CustomEvent(const std::string& name, const eng::AnalyticsParams& params) override { events->push_back({name, params}); }
  std::shared_ptr<std::vector<Event>> events = std::make_shared<std::vector<Event>>();
};

// A small game scene built in code: build settings (5 levels, 10 per episode), the interface
// controller and, when asked, the game manager, on a fresh data folder.
class GameFixture : public ::testing::Test {
protected:
  void SetUp() override {
    static int n = 0;
    dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-game-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(dataDir);
    eng::DataFolders::SetDataDir(dataDir);
    auto recorder = std::make_unique<RecordingAnalytics>();
    events = recorder->events;
    eng::AnalyticsService::SetCurrent(std::move(recorder));
    auto* root = harness.GetScene().CreateObject("Managers");
    settings = root->AddComponent<ApplicationBuildSettingsScript>();
    settings->levelsAmountInGame = 5;
    settings->levelsPerEpisode = 10;
    settings->episodesTresholdsArray = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    settings->applicationVersion = "1.0.0";
    settings->isAnalyticsEnabled = true;
    ui = harness.GetScene().CreateObject("Canvas UI")->AddComponent<CanvasUI_Script>();
  }
  void TearDown() override {
    eng::AnalyticsService::SetCurrent(nullptr);
    GameManagerScript::staticSelectedCurrentScene = "0";
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // Creates the game manager for a selection ("0" the menu, "3" level 3): its creation step runs now.
  GameManagerScript* CreateManager(const std::string& selection) {
    GameManagerScript::staticSelectedCurrentScene = selection;
    return harness.GetScene().CreateObject("Game Manager")->AddComponent<GameManagerScript>();
  }
  std::filesystem::path SavePath() const { return dataDir / "GameData.dat"; }

  eng::Harness harness{1.0f / 60.0f};
  std::filesystem::path dataDir;
  ApplicationBuildSettingsScript* settings = nullptr;
  CanvasUI_Script* ui = nullptr;
  std::shared_ptr<std::vector<RecordingAnalytics::Event>> events;
};

} // namespace gametest
