// The heads-up display keeps off the mouse in the shipped playing scene: a piece with the mouse
// under it turns see-through within a quarter second, still takes touches, and comes back when the
// mouse has left.
#include "CameraControllerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayingSceneFixture.h"
#include "UI_Scripts/HeadsUpFadeScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class HeadsUpFadeTest : public playingtest::PlayingSceneFixture {
protected:
  void SetUpLevel() {
    PlayPastIntro("1");
    fade = scene().FindObjectOfType<HeadsUpFadeScript>();
    player = scene().FindObjectOfType<PlayerControllerScript>();
    camera = eng::Camera::Main(scene());
    ASSERT_TRUE(fade && player && camera);
    // The camera held still, so the mouse can be set under a piece of the display and stay there.
    if (auto* follow = scene().FindObjectOfType<CameraControllerScript>()) follow->SetEnabled(false);
    start = player->GetTransform().Position();
  }
  // Puts the mouse in the world under the centre of an interface object.
  void PutMouseUnder(const eng::SceneObject* piece) {
    eng::Vector3 at = camera->ScreenToWorldPoint(CentreOf(piece));
    player->GetTransform().SetPosition({at.x, at.y, start.z});
  }
  static float DrawnAlpha(const eng::SceneObject* piece) { return piece->GetComponent<eng::Image>()->DrawColor().a; }

  HeadsUpFadeScript* fade = nullptr;
  PlayerControllerScript* player = nullptr;
  eng::Camera* camera = nullptr;
  eng::Vector3 start;
};

TEST_F(HeadsUpFadeTest, ThePieceOverTheMouseFadesWithinAQuarterSecondAndComesBackWhenItLeaves) {
  SetUpLevel();
  eng::SceneObject* counter = scene().Find("Canvas UI/Level UI Panel/Cheese Counter");
  // The joystick ring stands on the floor outside the maze, where nothing is to be seen.
  eng::SceneObject* ring = scene().Find("Canvas UI/Level UI Panel/Joystick Area/Joystick");
  eng::SceneObject* ringPicture = scene().Find("Canvas UI/Level UI Panel/Joystick Area/Joystick/Joystick Base");
  ASSERT_TRUE(counter && ring && ringPicture);
  ASSERT_FALSE(fade->IsFaded(counter));
  const float shown = DrawnAlpha(counter);

  PutMouseUnder(counter);
  harness.StepSeconds(0.25);
  EXPECT_TRUE(fade->IsFaded(counter));
  EXPECT_NEAR(DrawnAlpha(counter), shown * fade->fadedAlpha, 0.02f) << "see-through within a quarter second";
  EXPECT_FALSE(fade->IsFaded(ring)) << "a piece with nothing under it stays as it is";
  EXPECT_NEAR(DrawnAlpha(ringPicture), 1.0f, 1e-4f);

  player->GetTransform().SetPosition(start);
  harness.StepSeconds(0.25);
  EXPECT_FALSE(fade->IsFaded(counter));
  EXPECT_NEAR(DrawnAlpha(counter), shown, 1e-4f) << "back to its full look";
}

TEST_F(HeadsUpFadeTest, APieceMovedOrResizedFadesByWhatIsUnderItWhereItNowStands) {
  SetUpLevel();
  eng::SceneObject* counter = scene().Find("Canvas UI/Level UI Panel/Cheese Counter");
  ASSERT_NE(counter, nullptr);
  auto* rect = counter->GetComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr);
  PutMouseUnder(counter);
  harness.StepSeconds(0.25);
  ASSERT_TRUE(fade->IsFaded(counter));
  // Moved a long way off the mouse (half the screen down): nothing under it any more.
  const eng::Vector2 placed = rect->AnchoredPosition();
  rect->SetAnchoredPosition({placed.x, placed.y - 480.0f});
  harness.StepSeconds(0.25);
  EXPECT_FALSE(fade->IsFaded(counter)) << "moved away from the mouse";
  // Grown over the whole screen where it now stands: the mouse is under it again.
  const eng::Vector2 size = rect->SizeDelta();
  rect->SetSizeDelta({size.x + 2000.0f, size.y + 2000.0f});
  harness.StepSeconds(0.25);
  EXPECT_TRUE(fade->IsFaded(counter)) << "grown over the mouse";
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(placed);
  player->GetTransform().SetPosition(start);
  harness.StepSeconds(0.25);
  EXPECT_FALSE(fade->IsFaded(counter)) << "back in its place, with the mouse gone";
}

TEST_F(HeadsUpFadeTest, AFadedButtonStillTakesItsTouch) {
  SetUpLevel();
  eng::SceneObject* pause = scene().Find("Canvas UI/Level UI Panel/Button Pause");
  ASSERT_NE(pause, nullptr);
  PutMouseUnder(pause);
  harness.StepSeconds(0.25);
  ASSERT_TRUE(fade->IsFaded(pause));
  TapOn(pause);
  harness.StepSeconds(0.2);
  EXPECT_TRUE(ui->isGamePaused) << "the faded pause button still pauses";
}

} // namespace
