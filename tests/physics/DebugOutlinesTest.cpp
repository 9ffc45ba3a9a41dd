// The collider outlines drawn over the picture, switched by F3.
#include "PhysicsScene.h"
#include "PhysicsOutlines.h"
#include "engine/input/Input.h"
#include "engine/platform/ProgramOptions.h"

namespace physicstest {
namespace {

// Keeps the filled squares it is asked for.
class SquareCounter : public eng::Renderer {
public:
  eng::Vector2 OutputSize() const override { return {540, 960}; }
  std::shared_ptr<eng::Texture> LoadTexture(const std::filesystem::path&) override { return nullptr; }
  std::shared_ptr<eng::Texture> CreateTexture(int, int, const uint8_t*) override { return nullptr; }
  void DrawTexture(const eng::Texture&, eng::RectF, eng::RectF, float, eng::Vector2, eng::Color, bool, bool) override {}
  // The one drawing call that leaves a trace. Textures are ignored, so what the tests see of a
  // drawing is the squares it fills.
  void FillRect(eng::RectF r, eng::Color c) override { squares.push_back({r, c}); }
  std::vector<std::pair<eng::RectF, eng::Color>> squares;
};

class DebugOutlinesTest : public PhysicsScene {};

TEST_F(DebugOutlinesTest, F3ShowsAndHidesTheOutlinesOfEveryCollider) {
  Wall("W", {0, 0});
  eng::SceneObject* cheese = Object("Cheese", {3, 0});
  Circle(cheese, 0.5f, true);
  harness.Step();
  // Built with false, so the outlines wait for F3. The wall and the cheese have already been
  // through a step by then.
  auto& layer = harness.GetEngine().AddSystem(std::make_unique<PhysicsOutlines>(harness.GetEngine(), false))->Layer();
  // Ten pixels a unit, the world's origin at (100, 100).
  layer.SetWorldToScreen([](eng::Vector2 p) { return eng::Vector2{100 + 10 * p.x, 100 + 10 * p.y}; });
  SquareCounter renderer;
  layer.DrawLayerContents(renderer);
  EXPECT_TRUE(renderer.squares.empty()) << "hidden at first";

  // The press needs a frame to be noticed, and the release gets a frame of its own, so that the
  // later press counts as a new one and hides the outlines again.
  harness.PressKey(eng::Key::F3);
  harness.Step();
  harness.ReleaseKey(eng::Key::F3);
  harness.Step();
  ASSERT_TRUE(layer.Visible());
  layer.DrawLayerContents(renderer);
  ASSERT_FALSE(renderer.squares.empty());
  bool wallEdge = false, cheeseEdge = false;
  eng::Color wallColor, cheeseColor;
  for (auto& [r, color] : renderer.squares) {
    // Centres are compared, so the checks don't depend on how large a square is drawn.
    float x = r.x + r.w / 2, y = r.y + r.h / 2;
    // The wall's left side is at x -0.5, which is 100 - 5 = 95 on the screen, and runs from 95 to
    // 105 in y, with 0.6 of a pixel to spare.
    if (std::abs(x - 95) < 0.6f && y >= 94.4f && y <= 105.6f) wallEdge = true, wallColor = color; // its left side
    // The cheese's rightmost point is 3 + 0.5 = 3.5 units, so 135 on the screen.
    if (std::abs(x - 135) < 0.6f && std::abs(y - 100) < 0.6f) cheeseEdge = true, cheeseColor = color; // right end
  }
  EXPECT_TRUE(wallEdge);
  EXPECT_TRUE(cheeseEdge);
  EXPECT_NE(wallColor, cheeseColor) << "solids and triggers apart";

  harness.PressKey(eng::Key::F3);
  harness.Step();
  EXPECT_FALSE(layer.Visible());
}

TEST_F(DebugOutlinesTest, TheProgramsOptionShowsThemFromTheStart) {
  EXPECT_TRUE(PhysicsOutlines(harness.GetEngine(), true).Layer().Visible());
  EXPECT_FALSE(PhysicsOutlines(harness.GetEngine(), false).Layer().Visible());
  eng::ProgramOptions options;
  std::string error;
  ASSERT_TRUE(eng::ProgramOptions::Parse({"--debug-physics"}, options, error)) << error;
  EXPECT_TRUE(options.debugPhysics);
}

} // namespace
} // namespace physicstest
