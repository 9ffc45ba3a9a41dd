/*
 * Builds a small playable level in code for the player tests and gives them short helpers to
 * steer, wait and look. SetUp prepares a fresh data folder and the engine's systems, then a test
 * calls BuildLevel, which makes the settings, sound, interface, joystick and manager before the
 * mouse and fills the pointers the helpers use. Until that call those pointers are null, so most
 * helpers must not be used earlier. Steering writes straight into the joystick's fields, and time
 * passes only when the harness is stepped. A separate counter watches sounds from frame to frame.
 */
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "ApplicationBuildSettingsScript.h"
#include "AudioManagerScript.h"
#include "CheaseScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerRotationRefScript.h"
#include "PlayerScripts/PlayerSpriteAnimationsScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/testing/Harness.h"

namespace playertest {

// A level scene built in code around the real player template: build settings, the real sound
// table, a bare interface controller with the panels the mouse uses, a joystick whose outputs the
// test sets itself, and the game manager, all on a fresh data folder. Frames last one physics step.
class PlayerFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    static int n = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for the tests within one program.
    dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-player-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // A folder left by an earlier process that had the same id would otherwise bring old saved
    // data into the test.
    std::filesystem::remove_all(dataDir);
    eng::DataFolders::SetDataDir(dataDir);
    // MakePhysics is called here and not in a constructor, where a derived fixture's override
    // would not be used yet.
    harness.GetEngine().AddSystem(MakePhysics());
    harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
  }
  // Every layer meets every other unless a fixture plays with the game's own layers.
  virtual std::unique_ptr<eng::PhysicsSystem> MakePhysics() { return std::make_unique<eng::PhysicsSystem>(); }
  void TearDown() override {
    harness.GetTime().SetTimeScale(1.0f);
    // A static value outlives the fixture, so without this the next test would start with this
    // one's level selected.
    GameManagerScript::staticSelectedCurrentScene = "0";
    std::error_code ec;
    // Passing an error code keeps a failed removal from throwing out of the clean-up.
    std::filesystem::remove_all(dataDir, ec);
  }

  // The level `selection` with the mouse at the origin facing right; its first frame has run.
  void BuildLevel(const std::string& selection = "3", std::vector<int> levelStatuses = {}) {
    // Selected before any of the level's scripts exist, so they find the right level from their
    // first moment.
    GameManagerScript::staticSelectedCurrentScene = selection;
    auto* settingsObject = scene().CreateObject("Build Settings");
    auto* settings = settingsObject->AddComponent<ApplicationBuildSettingsScript>();
    settings->levelsAmountInGame = 5;
    settings->levelsPerEpisode = 10;
    settings->episodesTresholdsArray = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    audio = eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/Audio Manager")->GetComponent<AudioManagerScript>();
    BuildInterface();
    joystick = scene().CreateObject("Joystick")->AddComponent<JoistickScript>();
    joystick->SetEnabled(false); // the test is the finger
    manager = scene().CreateObject("Game Manager")->AddComponent<GameManagerScript>();
    // Replaced before the first frame runs; an empty argument keeps the statuses the manager made
    // for itself.
    if (!levelStatuses.empty()) manager->levelsStatusArray = levelStatuses;
    eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/Player Container");
    playerObject = scene().Find("Player");
    player = playerObject->GetComponent<PlayerControllerScript>();
    teeth = playerObject->GetComponentInChildren<PlayerTeethScript>();
    rotation = playerObject->GetComponentInChildren<PlayerRotationRefScript>();
    harness.Step();
    // The mouse is turned only after the first frame, so nothing its scripts do at their start can
    // undo it. The second frame lets everything that depends on the direction follow.
    rotation->GetTransform().SetEulerZ(0.0f);
    harness.Step();
  }

  void BuildInterface() {
    auto* canvas = scene().CreateObject("Canvas UI");
    // The canvas stays off until the panels are assigned, so its script first becomes active with
    // all of these fields set.
    canvas->SetActive(false);
    ui = canvas->AddComponent<CanvasUI_Script>();
    ui->recoverLifeMenuPanel = Panel("Recover Life Menu Panel", canvas);
    ui->buttonUseCollectedLife = Panel("Button Use Collected Life", ui->recoverLifeMenuPanel);
    ui->buttonVideoBonusFRecoverLife = Panel("Button Video Bonus F RecoverLife", ui->recoverLifeMenuPanel);
    ui->buttonAction_1 = Panel("Button Action 1", canvas);
    ui->buttonAction_2 = Panel("Button Action 2", canvas);
    canvas->SetActive(true);
  }
  eng::SceneObject* Panel(const std::string& name, eng::SceneObject* parent) {
    auto* o = scene().CreateObject(name, &parent->GetTransform());
    // Panels begin hidden, so a test that finds one active knows that the game has shown it.
    o->SetActive(false);
    return o;
  }

  // A trigger box of the given name at a place, as the level's elements are.
  eng::SceneObject* Trigger(const std::string& name, eng::Vector2 at, eng::Vector2 size = {1, 1}) {
    auto* o = scene().CreateObject(name);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    // A trigger reports overlaps without blocking, so it can be laid right over the mouse or
    // across its way.
    box->SetTrigger(true);
    return o;
  }
  eng::SceneObject* Cheese(eng::Vector2 at) {
    return eng::Prefabs::Instantiate(scene(), "Prefabs/_Scene Elements/_Cheese/Cheese", {at.x, at.y, 0}, {});
  }

  // The values stay in the joystick until they are changed, so one call steers through any number
  // of frames.
  void Steer(eng::Vector2 direction, bool running = false) {
    joystick->isTouched = true;
    joystick->giveCommandToPlayer = true;
    joystick->directionVector = direction;
    joystick->_isRequestingRunning = running;
  }
  // directionVector keeps its last value; the cleared flags are what tell the game that the stick
  // is free.
  void ReleaseStick() {
    joystick->isTouched = false;
    joystick->giveCommandToPlayer = false;
    joystick->_isRequestingRunning = false;
  }
  // Rounds to the nearest whole frame: 0.5 s becomes 25 frames. Plain truncation would lose a
  // frame whenever the division lands just below a whole number.
  void StepSeconds(double seconds) { harness.Step(static_cast<int>(seconds / kFrame + 0.5)); }

  bool Playing(const std::string& sound) { return audio->IsPlaying(sound); }
  std::string Animation() { return player->_playerAnimatinsScriptRef->playerAnimator->CurrentStateName(); }
  eng::Vector2 PlayerXY() { return playerObject->GetTransform().Position().xy(); }
  // The mouse has a circle for its body and a box for its mouth, and this is true only when both
  // are enabled.
  bool CollidersOn() {
    return playerObject->GetComponent<eng::CircleCollider>()->Enabled() && teeth->GetComponent<eng::BoxCollider>()->Enabled();
  }
  eng::Scene& scene() { return harness.GetScene(); }

  // Declared before the pointers below, which lead into its scene and own nothing.
  eng::Harness harness{kFrame};
  std::filesystem::path dataDir;
  AudioManagerScript* audio = nullptr;
  CanvasUI_Script* ui = nullptr;
  JoistickScript* joystick = nullptr;
  GameManagerScript* manager = nullptr;
  eng::SceneObject* playerObject = nullptr;
  PlayerControllerScript* player = nullptr;
  PlayerTeethScript* teeth = nullptr;
  PlayerRotationRefScript* rotation = nullptr;
};

// Counts how often each watched sound starts, frame by frame.
class SoundStarts {
public:
  SoundStarts(AudioManagerScript& audio, std::vector<std::string> names) : audio_(audio), names_(std::move(names)) {}
  // Counts a change from silent to playing, so it has to be called once after each frame. Samples
  // of off, on, on, off, on give two starts, while a sound restarted without a silent sample in
  // between counts once.
  void Sample() {
    for (const std::string& name : names_) {
      bool now = audio_.IsPlaying(name);
      // A name seen for the first time reads as false, so a sound that is already playing at the
      // first sample counts as a start.
      if (now && !was_[name]) ++starts_[name];
      was_[name] = now;
    }
  }
  int Total() const {
    int sum = 0;
    for (auto& [name, count] : starts_) sum += count;
    return sum;
  }

private:
  // Held by reference, so the audio manager has to outlive the counter.
  AudioManagerScript& audio_;
  std::vector<std::string> names_;
  std::map<std::string, bool> was_;
  std::map<std::string, int> starts_;
};

} // namespace playertest
