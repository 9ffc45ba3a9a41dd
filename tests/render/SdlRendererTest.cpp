#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

namespace {

// Pieces that meet at a fractional pixel, as the parts of a sliced button do while an animation
// scales it, must leave no uncovered column or row between them on the offscreen surface.
TEST(SdlRendererTest, PiecesMeetingAtAFractionalPixelLeaveNoGap) {
  std::string error;
  auto renderer = eng::SdlRenderer::Offscreen(40, 40, error);
  ASSERT_TRUE(renderer) << error;
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  auto texture = renderer->CreateTexture(4, 4, white.data());
  ASSERT_TRUE(texture);
  renderer->Clear({0, 0, 0, 1});
  const eng::RectF source{0, 0, 4, 4};
  const float cuts[] = {3.3f, 10.6f, 17.5f, 26.8f, 36.7f};
  for (int i = 0; i + 1 < 5; ++i) {
    for (int j = 0; j + 1 < 5; ++j) {
      eng::RectF piece{cuts[i], cuts[j], cuts[i + 1] - cuts[i], cuts[j + 1] - cuts[j]};
      renderer->DrawTexture(*texture, source, piece, 0.0f, {0.5f, 0.5f}, {1, 1, 1, 1}, false, false);
    }
  }
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->ReadPixels(rgba, width, height));
  ASSERT_EQ(width, 40);
  for (int y = 5; y < 35; ++y) {
    for (int x = 5; x < 35; ++x) {
      ASSERT_EQ(rgba[(y * width + x) * 4], 255) << "uncovered pixel at " << x << ", " << y;
    }
  }
}

// The offscreen output is made at its first draw: a size given before then is the size it draws
// at, and a size given after makes it anew, each time with the picture's colours intact.
TEST(SdlRendererTest, AnOffscreenOutputDrawsAtItsLatestSizeWhetherMadeBeforeOrAfterTheChange) {
  std::string error;
  auto renderer = eng::SdlRenderer::Offscreen(8, 8, error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_TRUE(renderer->IsOffscreen());
  EXPECT_EQ(renderer->OutputSize().x, 8.0f);
  struct Step {
    int width, height;
  };
  for (Step step : {Step{20, 10}, Step{6, 12}}) {
    ASSERT_TRUE(renderer->ResizeOffscreen(step.width, step.height, error)) << error;
    EXPECT_EQ(renderer->OutputSize().x, static_cast<float>(step.width));
    renderer->Clear({0, 0, 0, 1});
    renderer->FillRect({0, 0, 2, 2}, {1, 0, 0, 1}); // the bottom-left corner
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, step.width);
    ASSERT_EQ(height, step.height);
    size_t bottomLeft = static_cast<size_t>((height - 1) * width) * 4;
    EXPECT_EQ(rgba[bottomLeft], 255);
    EXPECT_EQ(rgba[bottomLeft + 1], 0);
    EXPECT_EQ(rgba[0], 0) << "the top-left corner stays clear";
  }
  EXPECT_FALSE(eng::SdlRenderer::Offscreen(0, 8, error));
}

} // namespace
