// The floor beyond the level's limit walls reads as outside in the shipped playing scene: it is
// shaded all around the walled area, and the floor inside is not.
#include "OutsideFloorShadeScript.h"
#include "PlayingSceneFixture.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

class OutsideFloorShadeTest : public playingtest::PlayingSceneFixture {};

bool Covers(const eng::SpriteRenderer& shade, eng::Vector2 point) {
  eng::Vector3 at = shade.GetTransform().Position();
  eng::Vector3 size = shade.GetTransform().LossyScale() * 0.5f; // the picture is half a unit
  return std::abs(point.x - at.x) < size.x * 0.5f && std::abs(point.y - at.y) < size.y * 0.5f;
}

TEST_F(OutsideFloorShadeTest, TheFloorAroundTheLimitWallsIsShadedAndTheFloorInsideIsNot) {
  Play("1");
  auto* outside = scene().FindObjectOfType<OutsideFloorShadeScript>();
  ASSERT_NE(outside, nullptr);
  eng::RectF inside = outside->Inside();
  ASSERT_GT(inside.w, 1.0f);
  ASSERT_GT(inside.h, 1.0f);
  std::vector<eng::SpriteRenderer*> shades;
  outside->Object().GetComponentsInChildren(shades);
  ASSERT_EQ(shades.size(), 4u);
  auto shaded = [&](eng::Vector2 p) {
    return std::any_of(shades.begin(), shades.end(), [&](auto* s) { return Covers(*s, p); });
  };
  float midX = inside.x + inside.w * 0.5f, midY = inside.y + inside.h * 0.5f;
  EXPECT_TRUE(shaded({midX, inside.y - 3.0f})) << "the band under the joystick, below the bottom wall";
  EXPECT_TRUE(shaded({inside.x - 2.0f, midY}));
  EXPECT_TRUE(shaded({inside.x + inside.w + 2.0f, inside.y + inside.h + 2.0f})) << "a far corner";
  EXPECT_FALSE(shaded({midX, midY})) << "the maze's own floor stays as it is";
  EXPECT_FALSE(shaded({inside.x + 1.0f, inside.y + 1.0f}));
}

} // namespace
