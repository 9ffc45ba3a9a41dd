#include <gtest/gtest.h>

#include "UI_Scripts/CanvasCameraScript.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TextLabel.h"

namespace {

// Two label containers; places at (1, 1) and (5, 2).
class PointsLabelsTest : public ::testing::Test {
protected:
  PointsLabelsTest() {
    auto& scene = harness.GetScene();
    auto* root = scene.CreateObject("Canvas Camera");
    root->SetActive(false);
    labels = root->AddComponent<CanvasCameraScript>();
    for (int i = 0; i < 2; ++i) {
      auto* container = scene.CreateObject("Points " + std::to_string(i), &root->GetTransform());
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

  eng::Harness harness{0.05f};
  CanvasCameraScript* labels = nullptr;
  eng::SceneObject* first = nullptr;
  eng::SceneObject* second = nullptr;
};

TEST_F(PointsLabelsTest, LabelsTakeFreeContainersFollowTheLatestPlaceAndGoAfterTwoSeconds) {
  EXPECT_FALSE(Shown(0));
  labels->DisplayCollectedPointsAmout(first, "+116");
  harness.Step();
  labels->DisplayCollectedPointsAmout(second, "+120");
  harness.Step();
  EXPECT_EQ(TextOf(0), "+116");
  EXPECT_EQ(TextOf(1), "+120");
  for (int i : {0, 1}) EXPECT_EQ(labels->pointsContainerArray[i]->GetTransform().Position().xy(), (eng::Vector2{5, 2}));
  labels->DisplayCollectedPointsAmout(first, "+999"); // every container busy: dropped
  EXPECT_EQ(TextOf(0), "+116");
  harness.StepSeconds(2.0);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

} // namespace
