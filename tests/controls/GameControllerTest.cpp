/*
 * Plugs in a virtual SDL pad and checks that the joystick ends in the same state as with keys or a
 * finger, and that the buttons do their actions. Pad and harness calls only set the input; the
 * frames stepped afterwards carry it to the joystick, so a check has to follow a step or a Read.
 * The last test needs no scene and pins down the stick arithmetic that the numbers in the steering
 * tests rest on.
 */
#include <gtest/gtest.h>

#include "JoystickFixture.h"
#include "support/VirtualPad.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerTeethScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace {

using testsupport::VirtualPad;


// The level's joystick and the mouse, with the mouse's voice, the sounds and game controllers.
class GameControllerTest : public controlstest::JoystickTest {
protected:
  // The base constructor has already made the player, so the voice can be tied to it here.
  // playerRef is filled in while the voice object is inactive, so the reference is in place before
  // the object becomes active.
  GameControllerTest() {
    harness.GetEngine().AddSystem(std::make_unique<eng::GameControllers>(harness.GetEngine().GetInput()));
    auto& scene = harness.GetScene();
    scene.CreateObject("Audio")->AddComponent<AudioManagerScript>();
    auto* voiceObject = scene.CreateObject("Player Voice Zone");
    voiceObject->SetActive(false);
    voice = voiceObject->AddComponent<PlayerVoiceScript>();
    voice->playerRef = &player->Object();
    voiceObject->SetActive(true);
  }

  // What the joystick gives after a few frames of some input, and then lets go of it.
  struct Output {
    eng::Vector2 direction;
    bool touched = false;
    bool command = false;
    bool running = false;
  };
  // Only steps and copies; the input stays held until the caller releases it. Running is judged by
  // the previous frame's vector, so a single frame would be too few to see it turn on.
  Output Read(int frames = 3) {
    harness.Step(frames);
    return {joystick->directionVector, joystick->isTouched, joystick->giveCommandToPlayer, joystick->_isRequestingRunning};
  }
  void ExpectSame(const Output& a, const Output& b, const std::string& what) {
    EXPECT_NEAR(a.direction.x, b.direction.x, 1e-3f) << what;
    EXPECT_NEAR(a.direction.y, b.direction.y, 1e-3f) << what;
    EXPECT_EQ(a.touched, b.touched) << what;
    EXPECT_EQ(a.command, b.command) << what;
    EXPECT_EQ(a.running, b.running) << what;
  }

  PlayerVoiceScript* voice = nullptr;
};

// Each row steers once with the controller and once the keyboard's or a finger's way; the
// joystick's output must be the same, so walking, running and the sensitivity setting mean the
// same whatever the player holds.
struct SteeringRow {
  const char* name;
  std::function<void(VirtualPad&, bool hold)> controller;
  // The field is passed along for the finger, which has to mark it as touched; the key rows ignore
  // it.
  std::function<void(eng::Harness&, JoystickActiveFieldScript&, bool hold)> other;
};

void Keys(eng::Harness& h, std::initializer_list<eng::Key> keys, bool hold) {
  for (eng::Key k : keys) hold ? h.PressKey(k) : h.ReleaseKey(k);
}

// A finger on the joystick's centre moved by a world offset (the camera shows 16 units of 960 px).
void Finger(eng::Harness& h, JoystickActiveFieldScript& field, eng::Vector2 world, bool hold) {
  eng::Vector2 centre{270, 200};
  if (!hold) {
    h.ReleaseTouch(centre + world * 60.0f, 1);
    return;
  }
  // The flag has to be up before the press, since a touch that starts outside the area does not
  // steer. The step lets the joystick see the finger land at the centre before it moves; {2, 0}
  // then ends 120 px to the right, at (390, 200).
  field.isBeingTouchedNow = true;
  h.PressTouch(centre, 1);
  h.Step();
  h.MoveTouch(centre + world * 60.0f, 1);
}

TEST_F(GameControllerTest, TheStickAndTheDPadSteerThroughTheSamePathAsTheKeysAndAFinger) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  harness.Step();
  // The share of a half tilt left once the dead zone is cut out. With the dead zone at 0.15, as
  // the 0.575 row of the StickDeflection test implies, it is 0.35 / 0.85 = 0.41, so the matching
  // finger sits 0.82 units from the centre.
  const float kept = (0.5f - eng::GameControllers::kStickDeadZone) / (1.0f - eng::GameControllers::kStickDeadZone);
  std::vector<SteeringRow> rows = {
      {"d-pad right walks like the right arrow",
       [](VirtualPad& p, bool on) { p.Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, on); },
       [](eng::Harness& h, JoystickActiveFieldScript&, bool on) { Keys(h, {eng::Key::Right}, on); }},
      {"d-pad up and left walks diagonally like W and A",
       [](VirtualPad& p, bool on) {
         p.Hold(SDL_CONTROLLER_BUTTON_DPAD_UP, on);
         p.Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, on);
       },
       [](eng::Harness& h, JoystickActiveFieldScript&, bool on) { Keys(h, {eng::Key::W, eng::Key::A}, on); }},
      {"the stick pushed fully right runs like a finger at the rim",
       [](VirtualPad& p, bool on) { p.Tilt(on ? 1.0f : 0.0f, 0.0f); },
       [](eng::Harness& h, JoystickActiveFieldScript& f, bool on) { Finger(h, f, {2.0f, 0.0f}, on); }},
      {"the stick half up walks like a finger at the same share of the rim",
       [](VirtualPad& p, bool on) { p.Tilt(0.0f, on ? -0.5f : 0.0f); },
       [kept](eng::Harness& h, JoystickActiveFieldScript& f, bool on) { Finger(h, f, {0.0f, 2.0f * kept}, on); }},
      {"a stick resting just off centre steers no more than no finger",
       [](VirtualPad& p, bool on) { p.Tilt(on ? 0.1f : 0.0f, on ? 0.05f : 0.0f); },
       [](eng::Harness&, JoystickActiveFieldScript&, bool) {}},
  };
  // Each side is released and given two frames before the other begins, so a held key or tilt does
  // not leak into the next reading. The Read(2) results are dropped; only their frames matter.
  for (const SteeringRow& row : rows) {
    row.controller(pad, true);
    Output byPad = Read();
    row.controller(pad, false);
    Read(2);
    EXPECT_FALSE(joystick->isTouched) << row.name << ": letting go releases the joystick";
    row.other(harness, *field, true);
    Output byOther = Read();
    row.other(harness, *field, false);
    Read(2);
    ExpectSame(byPad, byOther, row.name);
  }
}

TEST_F(GameControllerTest, ACustomRunningThresholdMeansTheSameTiltOnTheStick) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  auto* manager = harness.GetScene().CreateObject("Game Manager")->AddComponent<GameManagerScript>();
  joystick->_gameManagerScriptRef = manager;
  manager->controlsRunningBuffor = 1.6f; // the least sensitive setting: a long deflection runs
  pad.Tilt(0.7f, 0.0f);                  // 0.65 of the rim: 1.29 units
  EXPECT_FALSE(Read().running);
  pad.Tilt(1.0f, 0.0f);
  EXPECT_TRUE(Read().running);
}

TEST_F(GameControllerTest, AAndBAreTheTwoActionsAndStartOrBackIsTheBackKey) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  harness.Step();
  float energy = player->playerEnergy;
  pad.Hold(SDL_CONTROLLER_BUTTON_A, true);
  harness.Step(2);
  EXPECT_TRUE(voice->Object().ActiveSelf()) << "A squeaks";
  EXPECT_LT(player->playerEnergy, energy);
  pad.Hold(SDL_CONTROLLER_BUTTON_A, false);
  pad.Hold(SDL_CONTROLLER_BUTTON_B, true);
  harness.Step(2);
  // The complaint about a missing sound is the evidence here: it shows that the release was
  // carried out far enough to ask for its sound.
  EXPECT_TRUE(harness.Logs().Contains("Sound: FX-PLAYER-Release Object not found")) << "B steps back from what the mouth holds";
  pad.Hold(SDL_CONTROLLER_BUTTON_B, false);
  for (auto button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}) {
    pad.Hold(button, true);
    bool back = false;
    // Asked after each frame rather than once after three, so a press reported for a single frame
    // still counts.
    for (int i = 0; i < 3 && !back; ++i) {
      harness.Step();
      back = harness.GetEngine().GetInput().BackPressed();
    }
    EXPECT_TRUE(back) << SDL_GameControllerGetStringForButton(button);
    pad.Hold(button, false);
    // Lets the release go through, so that Start's press cannot pass for Back's in the next round.
    harness.Step(2);
  }
}

TEST_F(GameControllerTest, AControllerPluggedInWhilePlayingSteersAndUnpluggedLetsGo) {
  harness.Step(5);
  auto* pads = harness.GetEngine().GetSystem<eng::GameControllers>();
  EXPECT_EQ(pads->Count(), 0);
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  pad.Tilt(1.0f, 0.0f);
  Output tilted = Read();
  EXPECT_EQ(pads->Count(), 1);
  EXPECT_TRUE(harness.Logs().Contains("Game controller connected: Test pad"));
  EXPECT_TRUE(tilted.command);
  EXPECT_NEAR(tilted.direction.x, 2.0f, 1e-3f);
  pad.Unplug();
  Output gone = Read();
  EXPECT_EQ(pads->Count(), 0);
  EXPECT_TRUE(harness.Logs().Contains("Game controller disconnected: Test pad"));
  EXPECT_FALSE(gone.touched) << "a pad pulled out mid-tilt must not steer on by itself";
}

// A tilt inside the dead zone gives zero, and the rest is stretched to reach one: (0.575 - 0.15) /
// 0.85 = 0.5. The corner (1, 1) is 1.41 long and is cut back to length 1, which leaves 0.7071 on
// each axis.
TEST(StickDeflection, TheDeadZoneIsCutOutAndFullTiltStillReadsOne) {
  struct Row {
    float x, y;
    eng::Vector2 expected;
  } rows[] = {
      {0.1f, 0.0f, {0, 0}},          // resting drift
      {1.0f, 0.0f, {1, 0}},          // full right
      {0.0f, 1.0f, {0, -1}},         // SDL's y grows downwards
      {1.0f, 1.0f, {0.7071f, -0.7071f}}, // a corner is no longer than full tilt
      {0.575f, 0.0f, {0.5f, 0}},     // half way past the dead zone
  };
  for (const Row& r : rows) {
    eng::Vector2 d = eng::GameControllers::StickDeflection(r.x, r.y);
    EXPECT_NEAR(d.x, r.expected.x, 1e-3f) << r.x << "," << r.y;
    EXPECT_NEAR(d.y, r.expected.y, 1e-3f) << r.x << "," << r.y;
  }
}

} // namespace
