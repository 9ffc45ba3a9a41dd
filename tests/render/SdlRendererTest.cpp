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

// The offscreen picture starts empty (every channel zero) and holds what is drawn into it, at its
// first size and after it takes another, where the old picture's content is gone.
TEST(SdlRendererTest, TheOffscreenPictureStartsEmptyAndHoldsWhatIsDrawnAtEverySize) {
  std::string error;
  auto renderer = eng::SdlRenderer::Offscreen(30, 20, error);
  ASSERT_TRUE(renderer) << error;
  auto pixelsAre = [&](int wantWidth, int wantHeight, auto expected) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer->ReadPixels(rgba, width, height));
    ASSERT_EQ(width, wantWidth);
    ASSERT_EQ(height, wantHeight);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c)
          ASSERT_EQ(rgba[(y * width + x) * 4 + c], expected(x, y, c)) << x << ", " << y << " channel " << c;
  };
  auto empty = [](int, int, int) { return 0; };
  pixelsAre(30, 20, empty);
  renderer->FillRect({0, 0, 10, 20}, {1, 1, 1, 1});
  pixelsAre(30, 20, [](int x, int, int) { return x < 10 ? 255 : 0; });
  ASSERT_TRUE(renderer->ResizeOffscreen(50, 40, error)) << error;
  pixelsAre(50, 40, empty);
  renderer->FillRect({0, 0, 50, 5}, {1, 1, 1, 1});
  pixelsAre(50, 40, [](int, int y, int) { return y >= 35 ? 255 : 0; }); // drawing counts y from the bottom
  EXPECT_FALSE(renderer->ResizeOffscreen(-1, 40, error));
}

} // namespace
