// A whole cheese eaten flies from where it was eaten to the cheese counter's icon in the shipped
// playing scene, and is gone as it lands.
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayingSceneFixture.h"
#include "UI_Scripts/CheeseFlightScript.h"
#include "engine/ui/Canvas.h"

namespace {

class CheeseFlightTest : public playingtest::PlayingSceneFixture {};

TEST_F(CheeseFlightTest, TheCheeseFliesFromWhereItWasEatenToTheCounterIconAndIsGoneThere) {
  PlayPastIntro("1");
  auto* flight = scene().FindObjectOfType<CheeseFlightScript>(true);
  auto* player = scene().FindObjectOfType<PlayerControllerScript>();
  ASSERT_TRUE(flight && player && flight->target);
  ASSERT_FALSE(Showing(&flight->Object()));

  flight->Fly(player->GetTransform().Position());
  EXPECT_TRUE(Showing(&flight->Object()));
  float scale = flight->GetTransform().Root()->Object().GetComponent<eng::Canvas>()->ScaleFactor();
  eng::RectF counter = flight->target->GetComponent<eng::RectTransform>()->CanvasRect();
  eng::Vector2 icon{(counter.x + counter.h * 0.5f) / scale, (counter.y + counter.h * 0.5f) / scale};
  eng::Vector2 landing = flight->PointAt(1.0f);
  EXPECT_NEAR(landing.x, icon.x, 1.0f);
  EXPECT_NEAR(landing.y, icon.y, 1.0f);

  harness.StepSeconds(0.45);
  EXPECT_TRUE(flight->IsFlying()) << "on its way";
  harness.StepSeconds(0.5);
  EXPECT_FALSE(flight->IsFlying());
  EXPECT_FALSE(Showing(&flight->Object())) << "gone as it lands on the counter";
}

} // namespace
