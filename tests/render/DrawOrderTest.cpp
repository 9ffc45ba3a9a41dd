#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "NullDrawingFixture.h"

namespace {

using eng::Color;

class DrawOrderTest : public rendertest::NullDrawingFixture {
protected:
  void SetUp() override {
    NullDrawingFixture::SetUp();
    rendertest::WritePicture(assets, "Sprites/Dot", 16, 16, Color::White());
  }

  eng::SpriteRenderer* AddSprite(const std::string& name, int sortingOrder, float z) {
    auto* s = NullDrawingFixture::AddSprite(name, "Sprites/Dot", {0, 0, z});
    s->SetSortingOrder(sortingOrder);
    return s;
  }

  // Which sprites were drawn, in order, told apart by their tint.
  std::vector<int> DrawnIds() const {
    std::vector<int> ids;
    for (const auto& call : null->Calls()) ids.push_back(static_cast<int>(call.tint.r * 100.0f + 0.5f));
    return ids;
  }
};

TEST_F(DrawOrderTest, SortingOrderThenLargerZFirstThenCreationOrder) {
  struct Row {
    int id; // also the creation order
    int sortingOrder;
    float z;
  };
  const std::vector<Row> rows = {
      {1, 0, 0.0f},   {2, 0, 0.0f},  // same order and z: created first is drawn first (covered)
      {3, 0, 5.0f},                  // farther away (larger z) goes below nearer ones
      {4, -1, -9.0f},                // a lower sorting order is below everything, whatever its z
      {5, 2, 1.0f},  {6, 2, 3.0f},   // within an order, larger z first
      {7, 0, -1.0f},
      {8, 0, -0.0f},                 // minus zero is the same place as zero: creation order decides
  };
  for (const auto& r : rows) AddSprite(std::to_string(r.id), r.sortingOrder, r.z)->SetColor({r.id / 100.0f, 1, 1, 1});
  harness.Step();
  EXPECT_EQ(DrawnIds(), (std::vector<int>{4, 3, 1, 2, 8, 7, 6, 5}));
}

TEST_F(DrawOrderTest, ChangesToOrderAndZTakeEffectNextFrame) {
  auto* a = AddSprite("A", 0, 0);
  a->SetColor({0.01f, 1, 1, 1});
  auto* b = AddSprite("B", 0, 0);
  b->SetColor({0.02f, 1, 1, 1});
  harness.Step();
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
  a->Object().GetTransform().SetPosition({0, 0, -1});
  harness.Step();
  EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1}));
  b->SetSortingOrder(1);
  harness.Step();
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2}));
}

TEST_F(DrawOrderTest, HiddenDisabledAndOffScreenSpritesAreNotDrawn) {
  AddSprite("Shown", 0, 0)->SetColor({0.01f, 1, 1, 1});
  AddSprite("Off", 0, 0)->SetEnabled(false);
  AddSprite("Inactive", 0, 0)->Object().SetActive(false);
  AddSprite("Far", 0, 0)->Object().GetTransform().SetPosition({100, 0, 0});
  harness.Step();
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1}));
}

// A layer that notes when it is drawn.
class NoteLayer : public eng::DrawLayer {
public:
  NoteLayer(int order, std::vector<int>& journal) : order_(order), journal_(journal) {}
  int LayerOrder() const override { return order_; }
  void DrawLayerContents(eng::Renderer& r) override {
    journal_.push_back(order_);
    r.FillRect({0, 0, 1, 1}, {order_ / 100.0f, 0, 0, 1});
  }

private:
  int order_;
  std::vector<int>& journal_;
};

TEST_F(DrawOrderTest, LayersDrawAfterTheWorldByTheirOrder) {
  std::vector<int> journal;
  NoteLayer high(30, journal), low(10, journal), middle(20, journal);
  eng::RenderSystem::AddLayer(high);
  eng::RenderSystem::AddLayer(low);
  eng::RenderSystem::AddLayer(middle);
  AddSprite("World", 100, 0)->SetColor({0.99f, 1, 1, 1});
  harness.Step();
  eng::RenderSystem::RemoveLayer(high);
  eng::RenderSystem::RemoveLayer(low);
  eng::RenderSystem::RemoveLayer(middle);
  EXPECT_EQ(journal, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(DrawnIds(), (std::vector<int>{99, 10, 20, 30}));
}

TEST_F(DrawOrderTest, SpriteLandsWhereTheCameraShowsItsPivot) {
  camera->SetOrthographicSize(5); // 960 px for 10 units: 96 px a unit
  camera->GetTransform().SetPosition({10, 20, -10});
  auto* s = AddSprite("Dot", 0, 0);
  s->pixelsPerUnit = 16; // a 16 px picture is one unit wide
  s->pivot = {0, 0};
  s->Object().GetTransform().SetPosition({11, 21, 0});
  s->Object().GetTransform().SetLocalScale({2, -1, 1});
  harness.Step();
  ASSERT_EQ(null->Calls().size(), 1u);
  const auto& call = null->Calls()[0];
  // The pivot (bottom left) sits one unit right and up of the centre (270, 480); a negative y scale
  // mirrors the picture about the pivot, so it hangs below it.
  EXPECT_FLOAT_EQ(call.destination.x, 366);
  EXPECT_FLOAT_EQ(call.destination.y, 576 - 96);
  EXPECT_FLOAT_EQ(call.destination.w, 192);
  EXPECT_FLOAT_EQ(call.destination.h, 96);
  EXPECT_TRUE(call.flipY);
  EXPECT_FALSE(call.flipX);
}

// Drawing starts each frame from the last frame's order: sprites that come, go, move in depth or
// change sorting order between frames must still be drawn exactly in order.
TEST_F(DrawOrderTest, TheOrderStaysRightAsSpritesComeGoAndChangePlaceFromFrameToFrame) {
  constexpr int kCount = 60;
  std::vector<eng::SpriteRenderer*> sprites;
  for (int id = 1; id <= kCount; ++id) {
    sprites.push_back(AddSprite(std::to_string(id), id % 3, static_cast<float>(id % 7)));
    sprites.back()->SetColor({id / 100.0f, 1, 1, 1});
  }
  for (int frame = 0; frame < 80; ++frame) {
    // A few changes a frame (deterministic), and now and then a great shuffle.
    int changes = frame % 20 == 10 ? kCount : 3;
    for (int k = 0; k < changes; ++k) {
      int i = (frame * 17 + k * 29) % kCount;
      eng::SpriteRenderer* s = sprites[static_cast<size_t>(i)];
      switch ((frame + k) % 4) {
      case 0: s->Object().GetTransform().SetPosition({0, 0, static_cast<float>((frame * 5 + k) % 9) - 4.0f}); break;
      case 1: s->SetSortingOrder((frame + k) % 3 - 1); break;
      case 2: s->SetEnabled(!s->Enabled()); break;
      default: s->Object().GetTransform().SetPosition({(frame + k) % 2 == 0 ? 0.0f : 100.0f, 0, 0}); break;
      }
    }
    harness.Step();
    std::vector<int> expected;
    for (int id = 1; id <= kCount; ++id) {
      eng::SpriteRenderer* s = sprites[static_cast<size_t>(id - 1)];
      if (s->Enabled() && s->Object().GetTransform().Position().x < 50.0f) expected.push_back(id);
    }
    auto key = [&](int id) {
      eng::SpriteRenderer* s = sprites[static_cast<size_t>(id - 1)];
      return std::make_tuple(s->SortingOrder(), -s->Object().GetTransform().Position().z, id);
    };
    std::sort(expected.begin(), expected.end(), [&](int a, int b) { return key(a) < key(b); });
    ASSERT_EQ(DrawnIds(), expected) << "frame " << frame;
  }
}

} // namespace
