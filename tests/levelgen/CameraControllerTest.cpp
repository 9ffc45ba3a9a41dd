// The level camera: standing on the mouse, gliding after it, staying inside the level's limits,
// and the one-finger drag of the view with its parking until the joystick area is touched.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraControllerScript.h"
#include "GameManagerScript.h"
#include "MoveCameraScripts/CanvasMoveCameraScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "UI_Scripts/JoystickScripts/JoystickActiveFieldScript.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/assets/Prefabs.h"
#include "engine/ui/UiSystem.h"

namespace {

// The limits rectangle is the range the camera's centre may take. Its middle is ((10 + 30) / 2, (5
// + 25) / 2) = (20, 15), where SetUp also stands the player, so camera and player start together.
constexpr float kLeft = 10, kRight = 30, kBottom = 5, kTop = 25;

// Builds a level scene by hand and drives it frame by frame. No UiSystem is added, so pointer
// events have no route to the drag area: FingerDown and FingerUp call its handlers directly, next
// to the harness touch that the scripts can read as input.
class CameraControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The selected scene is a static and outlives the test, which is why TearDown puts "0" back.
    GameManagerScript::staticSelectedCurrentScene = "1";
    // The screen size fixes the pixel arithmetic of the drags: (270, 480) is the exact centre.
    eng::Screen::SetSize(540, 960);
    eng::Scene& scene = harness.GetScene();
    scene.CreateObject("Camera Limit Top-Left")->GetTransform().SetPosition({kLeft, kTop, 0});
    scene.CreateObject("Camera Limit Bottom-Right")->GetTransform().SetPosition({kRight, kBottom, 0});
    player = scene.CreateObject("Player");
    player->GetTransform().SetPosition({20, 15, 0});
    cameraObject = scene.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    lens = cameraObject->AddComponent<eng::Camera>();
    camera = cameraObject->AddComponent<CameraControllerScript>();
    canvas = scene.CreateObject("Canvas UI")->AddComponent<CanvasUI_Script>();
    joystick = scene.CreateObject("Joystick")->AddComponent<JoistickScript>();
    joystickField = scene.CreateObject("JoystickActiveField");
    joystickFieldScript = joystickField->AddComponent<JoystickActiveFieldScript>();
    drag = scene.CreateObject("Move Camera Area")->AddComponent<CanvasMoveCameraScript>();
    // Called by hand once both limit markers exist, because the call itself reads them and places
    // the camera. The start test checks the position right after it without stepping a frame.
    camera->InitializeCameraSettings();
    harness.Step(); // everything starts
  }
  void TearDown() override { GameManagerScript::staticSelectedCurrentScene = "0"; }

  eng::Vector2 CameraAt() const { return cameraObject->GetTransform().Position().xy(); }
  void MovePlayerTo(eng::Vector2 p) { player->GetTransform().SetPosition({p.x, p.y, 0}); }
  // Both ends are inclusive, since a camera pressed against a limit stands exactly on it. The
  // position checked is the camera's centre, not the edges of the view.
  void ExpectInsideLimits(const char* when) const {
    eng::Vector2 at = CameraAt();
    EXPECT_GE(at.x, kLeft) << when;
    EXPECT_LE(at.x, kRight) << when;
    EXPECT_GE(at.y, kBottom) << when;
    EXPECT_LE(at.y, kTop) << when;
  }
  // A finger goes down on the drag area at a screen point.
  void FingerDown(eng::Vector2 screen, int finger = 0) {
    // The touch is registered before the handler runs, so a handler that looks at the current
    // touches finds this finger among them. The frame afterwards lets the scripts act on the new
    // state.
    harness.PressTouch(screen, finger);
    drag->OnPointerDown({finger, screen, {}, screen});
    harness.Step();
  }
  void FingerUp(eng::Vector2 screen, int finger = 0) {
    // Same order as in FingerDown: first the input state changes, then the handler hears of it,
    // then one frame runs.
    harness.ReleaseTouch(screen, finger);
    drag->OnPointerUp({finger, screen, {}, screen});
    harness.Step();
  }

  // The harness holds the scene; the raw pointers below refer to objects in it, are filled by
  // SetUp and are not to be deleted here.
  eng::Harness harness;
  eng::SceneObject* player = nullptr;
  eng::SceneObject* cameraObject = nullptr;
  eng::Camera* lens = nullptr;
  CameraControllerScript* camera = nullptr;
  CanvasUI_Script* canvas = nullptr;
  JoistickScript* joystick = nullptr;
  eng::SceneObject* joystickField = nullptr;
  JoystickActiveFieldScript* joystickFieldScript = nullptr;
  CanvasMoveCameraScript* drag = nullptr;
};

// Uses a scene of its own with no player and no stepped frame, so the result can come only from
// InitializeCameraSettings and not from following.
TEST_F(CameraControllerTest, StartsOnTheLimitsMiddleAtTheFullViewSize) {
  eng::Harness fresh;
  eng::Scene& scene = fresh.GetScene();
  scene.CreateObject("Camera Limit Top-Left")->GetTransform().SetPosition({kLeft, kTop, 0});
  scene.CreateObject("Camera Limit Bottom-Right")->GetTransform().SetPosition({kRight, kBottom, 0});
  auto* object = scene.CreateObject("Camera");
  object->GetTransform().SetPosition({0, 0, -10});
  object->AddComponent<eng::Camera>();
  object->AddComponent<CameraControllerScript>()->InitializeCameraSettings();
  // The camera was put at (0, 0, -10): x and y move to the middle of the limits while z keeps its
  // -10.
  EXPECT_EQ(object->GetTransform().Position(), (eng::Vector3{20, 15, -10}));
  EXPECT_EQ(object->GetComponent<eng::Camera>()->OrthographicSize(), 14.0f);
}

// Covers both phases of following. SetUp has used one frame, so the 55 frames of the loop end at
// frame 56, still inside the first second of 60; the ten after it pass the end and the smoothing
// times are back at 0.25.
TEST_F(CameraControllerTest, FirstSecondStandsOnThePlayerThenGlidesAfterIt) {
  float x = 12;
  // Frames of 1/60 s: the routine restoring the glide ends after a second of game time.
  for (int frame = 0; frame < 55; ++frame) {
    // The player walks from 12 to 12 + 55 * 0.2 = 23, so it stays short of the right limit at 30
    // and the minimum below leaves x as it is.
    x += 0.2f;
    MovePlayerTo({x, 15});
    harness.Step();
    ASSERT_FLOAT_EQ(CameraAt().x, std::min(x, kRight)) << "frame " << frame;
  }
  harness.Step(10);
  EXPECT_EQ(camera->smoothTimeX, 0.25f);
  EXPECT_EQ(camera->smoothTimeY, 0.25f);
  // The target jumps left from about 23 to 14 and up from 15 to 20, so the two axes glide in
  // opposite senses.
  MovePlayerTo({14, 20});
  float before = CameraAt().x;
  harness.Step();
  // One frame of a 0.25 s glide covers a small part of the way, in both directions.
  EXPECT_LT(CameraAt().x, before);
  // With the camera at 23 and 9 units to go, the bound is 14 + 0.8 * 9 = 21.2: less than a fifth
  // of the way in one frame. The y checks ask the same, under 1 of 5 units.
  EXPECT_GT(CameraAt().x, 14.0f + 0.8f * (before - 14.0f));
  EXPECT_GT(CameraAt().y, 15.0f);
  EXPECT_LT(CameraAt().y, 16.0f);
  // Two seconds are eight smoothing times, after which a critically damped glide has far less than
  // 0.001 left of these distances.
  harness.Step(120);
  EXPECT_NEAR(CameraAt().x, 14.0f, 1e-3);
  EXPECT_NEAR(CameraAt().y, 20.0f, 1e-3);
}

// Tries both ways of moving the camera, following and dragging, with targets far outside the
// limits.
TEST_F(CameraControllerTest, LimitsAreNeverCrossedWhateverThePlayerOrTheFingerDoes) {
  harness.Step(70); // gliding from now on
  // A fixed seed makes the jumps the same on each run, so a failure can be repeated.
  harness.GetRandom().Seed(7);
  for (int jump = 0; jump < 40; ++jump) {
    // Values in braces are evaluated left to right, so x takes the first draw and y the second
    // whatever the compiler. A range of 200 either way lies far beyond limits of 10 to 30 and 5 to
    // 25.
    MovePlayerTo({harness.GetRandom().Real(-200, 200), harness.GetRandom().Real(-200, 200)});
    // Checks after each of five frames catch a crossing in mid-glide, not just at the end of a
    // movement.
    for (int frame = 0; frame < 5; ++frame) {
      harness.Step();
      ExpectInsideLimits("following");
    }
  }
  // Long drags towards every corner.
  for (eng::Vector2 to : {eng::Vector2{0, 0}, eng::Vector2{540, 960}, eng::Vector2{0, 960}, eng::Vector2{540, 0}}) {
    // Each drag starts at the screen centre and goes to its corner in ten equal steps. Towards (0,
    // 0), step 3 is at (270, 480) + (-270, -480) * 0.3 = (189, 336).
    FingerDown({270, 480});
    for (int step = 1; step <= 10; ++step) {
      harness.MoveTouch(eng::Vector2{270, 480} + (to - eng::Vector2{270, 480}) * (static_cast<float>(step) / 10.0f));
      harness.Step();
      ExpectInsideLimits("dragging");
    }
    // Lifting the finger before the next corner makes the next press a new one-finger drag; a
    // touch left down would block it as a second finger or a stale one.
    FingerUp(to);
  }
}

// The view must move against the finger by the same world distance, which the test checks by
// converting the finger's pixel back to the world after each move.
TEST_F(CameraControllerTest, DraggingKeepsTheTouchedWorldPointUnderTheFinger) {
  harness.Step(70);
  eng::Vector2 start{270, 480};
  FingerDown(start);
  EXPECT_FALSE(camera->isFollowingPlayer);
  EXPECT_TRUE(camera->isFollowingFinger);
  EXPECT_FALSE(joystickField->ActiveSelf());
  // Taken once, after the press. It is the world point the finger holds, and the comparisons below
  // measure against it rather than against the previous step, so small errors cannot add up
  // unnoticed.
  eng::Vector2 grabbed = drag->pointA;
  // 60 pixels is under two world units: the camera stays well inside its limits.
  for (int step = 1; step <= 6; ++step) {
    // At orthographic size 14 the view is 28 units high over 960 pixels, so the last step, 60
    // pixels left and 48 up, is 1.75 and 1.4 units.
    eng::Vector2 finger = start + eng::Vector2{-10.0f * static_cast<float>(step), 8.0f * static_cast<float>(step)};
    harness.MoveTouch(finger);
    // Two frames pass before comparing, so the view need not have caught up on the very frame of
    // the move.
    harness.Step(2);
    eng::Vector3 under = lens->ScreenToWorldPoint(finger);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3) << "step " << step;
    EXPECT_NEAR(under.y, grabbed.y, 1e-3) << "step " << step;
  }
  // The finger went left and up, so the camera goes right and down from its start at (20, 15).
  EXPECT_GT(CameraAt().x, 20.0f);
  EXPECT_LT(CameraAt().y, 15.0f);
}

TEST_F(CameraControllerTest, AfterADragTheCameraStaysParkedUntilTheJoystickAreaIsTouched) {
  harness.Step(70);
  FingerDown({270, 480});
  harness.MoveTouch({250, 500});
  harness.Step(2);
  FingerUp({250, 500});
  // Parked means that both flags are off: the camera follows neither the finger nor the player.
  EXPECT_FALSE(camera->isFollowingFinger);
  EXPECT_FALSE(camera->isFollowingPlayer);
  EXPECT_TRUE(joystickField->ActiveSelf());
  eng::Vector2 parked = CameraAt();
  MovePlayerTo({12, 7});
  harness.Step(60);
  // Compared exactly: the player has walked away for a second, and even a slight glide towards it
  // would show.
  EXPECT_EQ(CameraAt(), parked);

  // The handler alone ends the parking; the flag is checked before another frame runs. The 120
  // frames then let the glide reach the player.
  joystickFieldScript->OnPointerDown({0, {100, 100}, {}, {100, 100}});
  EXPECT_TRUE(camera->isFollowingPlayer);
  harness.Step(120);
  EXPECT_NEAR(CameraAt().x, 12.0f, 1e-3);
  EXPECT_NEAR(CameraAt().y, 7.0f, 1e-3);
}

// One reason a drag must be refused. Each case sets a single flag, so a failure points at one
// condition, and the text names it in the message.
struct BlockedDragCase {
  const char* what;
  bool secondFinger;
  bool joystickHeld;
  bool paused;
};

// Takes the scene and the finger helpers from the camera fixture and adds the case as a parameter.
class BlockedDragTest : public CameraControllerTest, public ::testing::WithParamInterface<BlockedDragCase> {};

TEST_P(BlockedDragTest, DragDoesNothing) {
  const BlockedDragCase& c = GetParam();
  harness.Step(70);
  // The obstacles are in place before the finger goes down, since the refusal is expected at the
  // press.
  joystick->isJoystickMode = c.joystickHeld;
  canvas->isGamePaused = c.paused;
  // The second finger exists just as a touch in the harness; the drag area's handler is not told
  // of it, so the refusal has to come from the number of touches.
  if (c.secondFinger) harness.PressTouch({400, 200}, 1);
  eng::Vector2 before = CameraAt();
  FingerDown({270, 480});
  for (int step = 1; step <= 5; ++step) {
    // The finger ends at 270 - 100 = 170, about 2.9 world units away, so a drag that took hold
    // would be plain to see.
    harness.MoveTouch({270.0f - 20.0f * static_cast<float>(step), 480});
    harness.Step();
  }
  EXPECT_FALSE(camera->isFollowingFinger) << c.what;
  EXPECT_TRUE(camera->isFollowingPlayer) << c.what;
  // A drag that takes hold hides the joystick area, so its staying active shows that the press had
  // no side effect either.
  EXPECT_TRUE(joystickField->ActiveSelf()) << c.what;
  // Exact equality holds although the camera is still following, because the player stands at (20,
  // 15), where the camera already is.
  EXPECT_EQ(CameraAt(), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Blocked, BlockedDragTest,
                         ::testing::Values(BlockedDragCase{"two fingers", true, false, false},
                                           BlockedDragCase{"joystick held", false, true, false},
                                           BlockedDragCase{"game paused", false, false, true}));

TEST_F(CameraControllerTest, FrozenCameraStaysPut) {
  // Frozen within the first second, when the camera would otherwise jump onto the player in one
  // frame. The player's new place lies inside the limits, so clamping cannot be what holds the
  // camera.
  camera->updateCamera = false;
  eng::Vector2 before = CameraAt();
  MovePlayerTo({28, 24});
  harness.Step(30);
  EXPECT_EQ(CameraAt(), before);
}

// The markers are crossed on both axes: 7 - 9 = -2 across and 3 - 5.5 = -2.5 up, the two distances
// expected in the log line.
TEST_F(CameraControllerTest, NarrowLevelIsReportedAndPinsTheCamera) {
  eng::Harness narrow;
  eng::Scene& scene = narrow.GetScene();
  scene.CreateObject("Camera Limit Top-Left")->GetTransform().SetPosition({9, 3, 0});
  scene.CreateObject("Camera Limit Bottom-Right")->GetTransform().SetPosition({7, 5.5f, 0});
  // Far below both ranges, so both axes are pulled to their lower bound, the left marker's x and
  // the bottom marker's y.
  scene.CreateObject("Player")->GetTransform().SetPosition({-40, -40, 0});
  auto* object = scene.CreateObject("Camera");
  object->AddComponent<eng::Camera>();
  object->AddComponent<CameraControllerScript>()->InitializeCameraSettings();
  EXPECT_TRUE(narrow.Logs().Contains("Problem z kamerą ponieważ distanceBetweenX = -2, oraz distanceBetweenY = -2.5"));
  narrow.Step(3);
  // Below the left limit and below the bottom limit: pinned to those.
  EXPECT_EQ(object->GetTransform().Position().xy(), (eng::Vector2{9, 5.5f}));
}

// The drag area as the scene has it: a transparent full-screen interface image behind the rest of
// the interface; pointers reach it through the interface like any other target.
TEST(CameraDragAreaTest, OneFingerOnTheAreaDragsTheView) {
  // This test has no fixture, so it sets the static scene itself and resets it on its last line.
  GameManagerScript::staticSelectedCurrentScene = "1";
  eng::Screen::SetSize(540, 960);
  eng::Harness harness;
  // With the interface system running, no handler is called by hand here: the press has to find
  // the drag area through the interface.
  harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));
  eng::Scene& scene = harness.GetScene();
  scene.CreateObject("Camera Limit Top-Left")->GetTransform().SetPosition({kLeft, kTop, 0});
  scene.CreateObject("Camera Limit Bottom-Right")->GetTransform().SetPosition({kRight, kBottom, 0});
  scene.CreateObject("Player")->GetTransform().SetPosition({20, 15, 0});
  eng::SceneObject* rig = eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Main Camera");
  eng::SceneObject* cameraObject = rig->FindChild("Camera");
  auto* camera = cameraObject->GetComponent<CameraControllerScript>();
  ASSERT_NE(eng::Prefabs::Instantiate(scene, "Prefabs/_Mandatory Elements/Canvas Move Camera"), nullptr);
  camera->InitializeCameraSettings();
  harness.Step(70);
  eng::Vector2 before = cameraObject->GetTransform().Position().xy();
  harness.PressTouch({270, 480});
  harness.Step();
  EXPECT_TRUE(camera->isFollowingFinger);
  harness.MoveTouch({230, 480});
  harness.Step(2);
  // 40 pixels to the left are 40 * 28 / 960 = 1.17 units, so the camera must have gone more than
  // one unit to the right.
  EXPECT_GT(cameraObject->GetTransform().Position().x, before.x + 1.0f);
  harness.ReleaseTouch({230, 480});
  harness.Step();
  EXPECT_FALSE(camera->isFollowingFinger);
  EXPECT_FALSE(camera->isFollowingPlayer);
  GameManagerScript::staticSelectedCurrentScene = "0";
}

TEST(CameraSpringTest, CriticallyDampedGlideFollowsTheSpringWithoutOvershoot) {
  // From rest, a critically damped spring covers 1 - 3/e^2 of the way in one smoothing time.
  float position = 0, speed = 0;
  // 15 frames of 1/60 s make up the 0.25 s smoothing time. The speed is passed by reference and
  // carries the motion from one call to the next, so it must be kept between frames.
  for (int frame = 0; frame < 15; ++frame) position = CameraControllerScript::SmoothDamp(position, 1, speed, 0.25f, 1.0f / 60);
  // With stiffness 2 / 0.25 = 8 the way left after 0.25 s is (1 + 2) / e^2, so the position should
  // be about 0.594.
  EXPECT_NEAR(position, 1.0f - 3.0f * std::exp(-2.0f), 2e-3);
  // Thrown fast at the target, it stops on it instead of passing it.
  position = 0;
  // At 500 units a second, one step of 0.05 s would carry it far past 1. The speed has to drop to
  // zero as well, or the next call would leave the target again.
  speed = 500;
  position = CameraControllerScript::SmoothDamp(position, 1, speed, 0.25f, 0.05f);
  EXPECT_EQ(position, 1.0f);
  EXPECT_EQ(speed, 0.0f);
  // No time passing moves nothing; no smoothing time lands at once.
  speed = 2;
  // Compared exactly, with a speed of 2 still set, so that leftover speed cannot slip into a step
  // of no length.
  EXPECT_EQ(CameraControllerScript::SmoothDamp(0.3f, 1, speed, 0.25f, 0), 0.3f);
  EXPECT_EQ(CameraControllerScript::SmoothDamp(0.3f, 1, speed, 0, 0.02f), 1.0f);
}

} // namespace
