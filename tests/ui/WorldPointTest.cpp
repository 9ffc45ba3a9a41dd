/*
 * Checks that interface elements tied to world positions appear at the right pixels. One test has
 * a label on a screen canvas follow an object as the camera moves; the other puts a canvas into
 * the world itself and also looks up touch targets through the camera. Both read positions back
 * from a recording renderer.
 */
#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/WorldPointFollower.h"

namespace {

// A camera at the origin showing 10 world units of height on the 540 x 960 screen: 96 pixels a unit.
class WorldPointTest : public uitest::UiFixture {
protected:
  WorldPointTest() {
    camera = harness.GetScene().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>()->SetOrthographicSize(5.0f);
    cheese = harness.GetScene().CreateObject("Cheese");
    cheese->GetTransform().SetPosition({2, 3, 0});
  }
  // Returns where the first thing was drawn, so the wanted box must be drawn first; at(0) throws
  // if nothing was. The argument only labels the call for the reader.
  eng::RectF Drawn(const char*) {
    renderer.calls.clear();
    ui->DrawLayerContents(renderer);
    return renderer.calls.at(0).destination;
  }
  eng::SceneObject* camera;
  eng::SceneObject* cheese;
  uitest::RecordingRenderer renderer;
};

TEST_F(WorldPointTest, ALabelOnAScreenCanvasStandsOverItsWorldPointAsTheCameraMoves) {
  eng::SceneObject* points = MakeBox(MakeCanvas("Canvas Camera"), "Points", {0, 0}, {100, 40}, false);
  points->AddComponent<eng::WorldPointFollower>()->SetTarget(cheese);
  harness.Step();
  eng::RectF r = Drawn("first");
  // The target is 2 units right of the camera and 3 above it, so the label's centre is at 270 +
  // 192 = 462 and 480 + 288 = 768.
  EXPECT_NEAR(r.x + r.w / 2, 270 + 2 * 96, 0.01f);
  EXPECT_NEAR(r.y + r.h / 2, 480 + 3 * 96, 0.01f);

  camera->GetTransform().SetPosition({1, 1, -10});
  harness.Step();
  r = Drawn("after the camera moved");
  // With the camera at (1, 1) the target is only 1 unit right and 2 above, giving 366 and 672.
  EXPECT_NEAR(r.x + r.w / 2, 270 + 1 * 96, 0.01f);
  EXPECT_NEAR(r.y + r.h / 2, 480 + 2 * 96, 0.01f);
}

TEST_F(WorldPointTest, AWorldSpaceCanvasIsSeenAndTouchedThroughTheCamera) {
  eng::SceneObject* canvas = MakeCanvas("Points Canvas");
  canvas->GetComponent<eng::Canvas>()->SetRenderMode(eng::CanvasRenderMode::WorldSpace);
  canvas->GetComponent<eng::RectTransform>()->SetSizeDelta({4, 4});
  // Containers are moved to world positions; their rects are in world units here.
  eng::SceneObject* container = MakeBox(canvas, "Container", {0, 0}, {1, 0.5f});
  harness.Step();
  container->GetTransform().SetPosition(cheese->GetTransform().Position());
  eng::RectF r = Drawn("world canvas");
  // The box is 1 unit wide and centred on x = 2, so its left edge is at 1.5 units, or 414 pixels.
  EXPECT_NEAR(r.x, 270 + 1.5f * 96, 0.01f);
  EXPECT_NEAR(r.w, 96, 0.01f);
  EXPECT_NEAR(r.h, 48, 0.01f);
  EXPECT_EQ(ui->TargetAt({270 + 2 * 96, 480 + 3 * 96}), container);
  EXPECT_EQ(ui->TargetAt({270, 480}), nullptr);
}

} // namespace
