/*
 * Checks the floating points labels that CanvasCameraScript shows where cheese is collected. The
 * first part builds two containers by hand and follows their reuse: a call takes a free container,
 * the containers move to the latest place, and they go dark after two seconds. The second part
 * loads the prefab with an animation system, because there the rise and the fade of the label are
 * what is measured.
 */
#include <gtest/gtest.h>

#include "UI_Scripts/CanvasCameraScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/render/AnimationSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

// Two label containers; places at (1, 1) and (5, 2).
class PointsLabelsTest : public ::testing::Test {
protected:
  PointsLabelsTest() {
    auto& scene = harness.GetScene();
    auto* root = scene.CreateObject("Canvas Camera");
    // Kept inactive until both containers are in the array, so the script's activation sees the
    // complete list.
    root->SetActive(false);
    labels = root->AddComponent<CanvasCameraScript>();
    for (int i = 0; i < 2; ++i) {
      auto* container = scene.CreateObject("Points " + std::to_string(i), &root->GetTransform());
      // Each container gets its own label as a child; TextOf searches from the container, so the
      // pairing follows the index in the array.
      scene.CreateObject("Text", &container->GetTransform())->AddComponent<eng::TextLabel>();
      labels->pointsContainerArray.push_back(container);
    }
    root->SetActive(true);
    first = scene.CreateObject("Cheese A");
    first->GetTransform().SetPosition({1, 1, 0});
    second = scene.CreateObject("Cheese B");
    second->GetTransform().SetPosition({5, 2, 0});
  }
  std::string TextOf(int i) { return labels->pointsContainerArray[i]->GetComponentInChildren<eng::TextLabel>(true)->Text(); }
  bool Shown(int i) { return labels->pointsContainerArray[i]->ActiveSelf(); }

  // At 0.05 seconds a step, the two-second lifetime is 40 steps.
  eng::Harness harness{0.05f};
  CanvasCameraScript* labels = nullptr;
  eng::SceneObject* first = nullptr;
  eng::SceneObject* second = nullptr;
};

TEST_F(PointsLabelsTest, LabelsTakeFreeContainersFollowTheLatestPlaceAndGoAfterTwoSeconds) {
  // The containers were created active, so activating the script must have hidden them.
  EXPECT_FALSE(Shown(0));
  labels->DisplayCollectedPointsAmout(first, "+116");
  harness.Step();
  labels->DisplayCollectedPointsAmout(second, "+120");
  harness.Step();
  EXPECT_EQ(TextOf(0), "+116");
  EXPECT_EQ(TextOf(1), "+120");
  // The first label was earned at (1, 1), yet both containers stand at (5, 2): the place is shared
  // and the last call sets it for all labels showing.
  for (int i : {0, 1}) EXPECT_EQ(labels->pointsContainerArray[i]->GetTransform().Position().xy(), (eng::Vector2{5, 2}));
  labels->DisplayCollectedPointsAmout(first, "+999"); // every container busy: dropped
  EXPECT_EQ(TextOf(0), "+116");
  // Together with the steps already taken, this carries both labels past their two seconds, the
  // second one having started a step later.
  harness.StepSeconds(2.0);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

} // namespace

namespace {

// The shipped points labels: a label rises above the place it was earned and fades out over its
// two seconds, instead of standing still over the mouse.
TEST(ShippedPointsLabelsTest, ALabelRisesAndFadesOverItsTwoSeconds) {
  eng::Harness harness{1.0f / 60.0f};
  // Added before the prefab is instantiated, so the system is in place when the label's animation
  // begins.
  harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>());
  eng::SceneObject* root = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/_Mandatory Elements/Canvas Camera");
  ASSERT_NE(root, nullptr);
  auto* labels = root->GetComponent<CanvasCameraScript>();
  eng::SceneObject* cheese = harness.GetScene().CreateObject("Cheese");
  cheese->GetTransform().SetPosition({3, 4, 0});
  labels->DisplayCollectedPointsAmout(cheese, "+112");
  auto* label = labels->pointsContainerArray[0]->GetComponentInChildren<eng::TextLabel>(true);
  ASSERT_NE(label, nullptr);

  // The label's own offset from its anchor, so movement of the container that follows the place is
  // not counted as rising.
  auto heightAboveThePlace = [&] { return label->GetComponent<eng::RectTransform>()->AnchoredPosition().y; };
  harness.StepSeconds(0.3);
  float early = heightAboveThePlace();
  float earlyAlpha = label->GetColor().a;
  // 0.3 and 1.3 seconds make 1.6, still inside the two-second life, so the later readings are
  // taken from a label that has not yet gone.
  harness.StepSeconds(1.3);
  EXPECT_GT(heightAboveThePlace(), early + 0.5f) << "it rises";
  EXPECT_NEAR(earlyAlpha, 1.0f, 1e-3f) << "fully seen at first";
  EXPECT_LT(label->GetColor().a, 0.8f) << "and fades towards its end";
  EXPECT_NEAR(labels->pointsContainerArray[0]->GetTransform().Position().x, 3.0f, 1e-4f) << "over the place it was earned";
}

} // namespace
