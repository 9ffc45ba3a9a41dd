// Sprites that have kept still are found through a grid of the world; these cases change a settled
// sprite in every way that can bring it into view or out of it, and the frame must see it at once,
// as it sees a sprite that never settled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NullDrawingFixture.h"
#include "engine/render/SpriteIndex.h"

namespace {

using eng::Vector3;

// Remembers the visibility calls its object's sprite brings.
class VisibilityLog : public eng::Component {
public:
  void OnBecameVisible() override { calls.push_back(Object().Name() + " visible"); }
  void OnBecameInvisible() override { calls.push_back(Object().Name() + " hidden"); }
  static inline std::vector<std::string> calls;
};

class SettledSpritesTest : public rendertest::NullDrawingFixture {
protected:
  void SetUp() override {
    NullDrawingFixture::SetUp();
    camera->SetOrthographicSize(5); // a view 5.6 x 10 units about the origin on 540 x 960
    rendertest::WritePicture(assets, "Pics/Small", 128, 128, {1, 0, 0, 1});
    rendertest::WritePicture(assets, "Pics/Wide", 128 * 40, 128, {0, 1, 0, 1});
    rendertest::WritePicture(assets, "Pics/Big", 128 * 10, 128 * 10, {0, 0, 1, 1});
    VisibilityLog::calls.clear();
  }
  eng::SpriteRenderer* Settled(const std::string& name, Vector3 at, eng::Transform* parent = nullptr) {
    auto* o = harness.GetScene().CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(at);
    o->AddComponent<VisibilityLog>();
    auto* s = o->AddComponent<eng::SpriteRenderer>();
    s->SetSprite("Pics/Small");
    return s;
  }
  void SettleAll() { harness.Step(eng::SpriteIndex::kSettleFrames + 2); }
  const eng::SpriteIndex& Index() { return eng::SpriteRenderer::Index(harness.GetScene()); }
};

struct Change {
  const char* what;
  Vector3 start; // in view at the origin, out of it 20 units to the right
  bool startsInView;
  std::function<void(eng::SpriteRenderer&)> apply;
  bool endsInView;
};

TEST_F(SettledSpritesTest, ASettledSpriteChangedInAnyWayIsSeenTheSameFrame) {
  const std::vector<Change> changes = {
      {"moved into view by itself", {20, 0, 0}, false, [](eng::SpriteRenderer& s) { s.GetTransform().SetPosition({1, 1, 0}); }, true},
      {"moved out of view by itself", {0, 0, 0}, true, [](eng::SpriteRenderer& s) { s.GetTransform().SetPosition({20, 1, 0}); }, false},
      {"carried into view by its parent", {20, 0, 0}, false,
       [](eng::SpriteRenderer& s) { s.GetTransform().Parent()->SetPosition({-20, 0, 0}); }, true},
      {"turned by its parent so that it swings into view", {4, 0, 0}, false,
       [](eng::SpriteRenderer& s) { s.GetTransform().Parent()->SetEulerZ(90.0f); }, true},
      {"a picture wide enough to reach the view", {20, 0, 0}, false, [](eng::SpriteRenderer& s) { s.SetSprite("Pics/Wide"); }, true},
      {"its picture taken away", {0, 0, 0}, true, [](eng::SpriteRenderer& s) { s.SetSprite(""); }, false},
      // The view ends at x = 2.8125: a one-unit tile at 3 reaches into it, a quarter-unit one does not.
      {"drawn at a quarter of the size at the view's edge", {3, 0, 0}, true, [](eng::SpriteRenderer& s) { s.SetPixelsPerUnit(512.0f); }, false},
      {"switched off", {0, 0, 0}, true, [](eng::SpriteRenderer& s) { s.SetEnabled(false); }, false},
      // Fields written directly, not through their setters, are still looked at while in view.
      {"its pivot written directly, moving it off the view's edge", {3, 0, 0}, true,
       [](eng::SpriteRenderer& s) { s.pivot = {0.0f, 0.5f}; }, false},
      {"drawn at a quarter of the size, written directly", {3, 0, 0}, true,
       [](eng::SpriteRenderer& s) { s.pixelsPerUnit = 512.0f; }, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    auto* parent = harness.GetScene().CreateObject("Holder");
    parent->GetTransform().SetPosition({0, 0, 0});
    auto* sprite = Settled("Tile", change.start, &parent->GetTransform());
    SettleAll();
    ASSERT_EQ(sprite->IsVisible(), change.startsInView);
    ASSERT_EQ(Index().MovingCount(), 0u) << "the sprite settled";
    change.apply(*sprite);
    harness.Step();
    EXPECT_EQ(sprite->IsVisible(), change.endsInView);
    harness.GetScene().DestroyImmediate(*parent);
  }
}

TEST_F(SettledSpritesTest, VisibilityCallsGoOutInTheOrderTheSpritesWereSwitchedOn) {
  auto* holder = harness.GetScene().CreateObject("Row");
  std::vector<eng::SpriteRenderer*> sprites;
  for (const char* name : {"A", "B", "C", "D"}) sprites.push_back(Settled(name, {20, 0, 0}, &holder->GetTransform()));
  sprites[1]->SetEnabled(false);
  sprites[1]->SetEnabled(true); // B now comes after D
  SettleAll();
  VisibilityLog::calls.clear();
  holder->GetTransform().SetPosition({-20, 0, 0});
  harness.Step();
  EXPECT_EQ(VisibilityLog::calls, (std::vector<std::string>{"A visible", "C visible", "D visible", "B visible"}));
  VisibilityLog::calls.clear();
  holder->GetTransform().SetPosition({0, 0, 0});
  harness.Step();
  EXPECT_EQ(VisibilityLog::calls, (std::vector<std::string>{"A hidden", "C hidden", "D hidden", "B hidden"}));
}

TEST_F(SettledSpritesTest, ASettledSpriteIsDrawnWhereItStands) {
  Settled("Tile", {1, -2, 0});
  SettleAll();
  ASSERT_EQ(null->Calls().size(), 1u);
  eng::RectF settled = null->Calls().back().destination;
  // 1 unit is 96 pixels (960 / 10); the camera's centre is the screen's.
  EXPECT_FLOAT_EQ(settled.x, 270.0f + 96.0f * 1.0f - 48.0f);
  EXPECT_FLOAT_EQ(settled.y, 480.0f - 96.0f * 2.0f - 48.0f);
  EXPECT_FLOAT_EQ(settled.w, 96.0f);
}


// A picture over several cells of the grid is found from whichever of them the view reaches, and
// told once when it comes into view and once when it leaves, wherever the view cuts it.
TEST_F(SettledSpritesTest, APictureOverSeveralCellsIsSeenOnceFromAnyOfThem) {
  auto* big = Settled("Big", {8, 8, 0});
  big->SetSprite("Pics/Big"); // 10 units square: from 3 to 13 both ways
  SettleAll();
  ASSERT_EQ(Index().MovingCount(), 0u);
  ASSERT_FALSE(big->IsVisible());
  struct View {
    eng::Vector2 at; // the view is 5.625 x 10 units about it
    bool sees;
  };
  const View views[] = {{{8, 8}, true},    {{0.5f, -1.5f}, true},     {{-0.5f, 8}, false}, {{0.5f, 8}, true},
                        {{15.5f, 8}, true}, {{16.5f, 8}, false}, {{8, 17.5f}, true},  {{8, 18.5f}, false},
                        {{15.5f, 17.5f}, true}, {{30, 30}, false}};
  int shown = 0, hidden = 0;
  for (const View& v : views) {
    camera->GetTransform().SetPosition({v.at.x, v.at.y, -10});
    VisibilityLog::calls.clear();
    harness.Step();
    EXPECT_EQ(big->IsVisible(), v.sees) << "view at " << v.at.x << ", " << v.at.y;
    for (const std::string& call : VisibilityLog::calls) (call == "Big visible" ? shown : hidden)++;
    EXPECT_LE(VisibilityLog::calls.size(), 1u) << "view at " << v.at.x << ", " << v.at.y;
    EXPECT_EQ(null->Calls().size(), v.sees ? 1u : 0u) << "drawn once, at " << v.at.x << ", " << v.at.y;
  }
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(hidden, 4);
}

} // namespace
