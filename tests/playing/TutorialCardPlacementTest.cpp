// Where the tutorial card opens in the shipped playing scene: in the band of the screen away from the
// mouse, chosen when it opens, and clear of the level intro, which has shrunk away by then.
#include "CameraControllerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayingSceneFixture.h"
#include "UI_Scripts/TutorialCardPlacementScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

using Band = TutorialCardPlacementScript::Band;

struct MouseSeenAt {
  const char* name;
  float screenHeightFraction; // where the mouse is on the screen when the card opens
  Band expected;
};

void PrintTo(const MouseSeenAt& c, std::ostream* os) { *os << c.name; }

class TutorialCardPlacementTest : public playingtest::PlayingSceneFixture,
                                  public ::testing::WithParamInterface<MouseSeenAt> {};

TEST_P(TutorialCardPlacementTest, TheCardOpensInTheBandAwayFromTheMouse) {
  Play("1");
  // The camera held still, so the mouse stays where it is put on the screen.
  if (auto* follow = scene().FindObjectOfType<CameraControllerScript>()) follow->SetEnabled(false);
  auto* player = scene().FindObjectOfType<PlayerControllerScript>();
  auto* camera = eng::Camera::Main(scene());
  ASSERT_TRUE(player && camera);
  eng::Vector3 at = camera->ScreenToWorldPoint({270.0f, 960.0f * GetParam().screenHeightFraction});
  player->GetTransform().SetPosition({at.x, at.y, player->GetTransform().Position().z});

  harness.StepSeconds(4.2); // the first tutorial opens at 4 s
  eng::SceneObject* card = ui->uiGuidePanel;
  ASSERT_TRUE(Showing(card));
  auto* placement = card->GetComponent<TutorialCardPlacementScript>();
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->chosenBand, GetParam().expected);

  eng::RectF shown = card->GetComponent<eng::RectTransform>()->CanvasRect();
  float mouseY = camera->WorldToScreenPoint(player->GetTransform().Position()).y;
  EXPECT_TRUE(mouseY < shown.y || mouseY > shown.y + shown.h) << "the card does not cover the mouse";
  EXPECT_FALSE(Showing(ui->sceneIntro) && ui->sceneIntro->GetTransform().LocalScale().x > 0.01f)
      << "the level intro has shrunk away before the card opens";
}

INSTANTIATE_TEST_SUITE_P(
    WhereTheMouseIs, TutorialCardPlacementTest,
    ::testing::Values(MouseSeenAt{"NearTheTop", 0.8f, Band::Bottom}, MouseSeenAt{"InTheMiddle", 0.5f, Band::Top},
                      MouseSeenAt{"LowDown", 0.45f, Band::Top}, MouseSeenAt{"HighUp", 0.7f, Band::Bottom}),
    [](const ::testing::TestParamInfo<MouseSeenAt>& info) { return std::string(info.param.name); });

} // namespace
