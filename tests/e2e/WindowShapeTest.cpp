/*
 * Starts the built game as a separate process in one window size per parameter, has it save a
 * screenshot, and inspects the picture. The test body asks Screenshot for level 1 and then level
 * 0, compares the picture's size with the window asked for, and expects BarePixels to count none.
 * SetUp makes an empty scratch folder holding both the game's data folder and the pictures;
 * TearDown deletes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/PixelImage.h"

// The game drawn in windows of every shape: the level's view is its background and elements to the
// edges (never the camera's bare dark grey), and the menu's cheese cover fills the whole window.
namespace {

namespace fs = std::filesystem;

struct Shape {
  const char* name;
  int width, height;
};

class WindowShapeTest : public ::testing::TestWithParam<Shape> {
protected:
  void SetUp() override {
    // Process id and shape name keep runs going on side by side out of each other's folders.
    scratch = fs::temp_directory_path() / ("crumbtrail-shape-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
  }
  void TearDown() override { fs::remove_all(scratch); }

  eng::PixelImage Screenshot(int level) {
    const Shape& s = GetParam();
    fs::path png = scratch / ("level" + std::to_string(level) + ".png");
    // 200 frames of 0.0166667 s come to about 3.3 s of game time. The paths are quoted so that a
    // folder with spaces stays one argument.
    std::string command = std::string(CRUMBTRAIL_BINARY_DIR) + "/app/crumbtrail --headless --level " + std::to_string(level) +
                          " --frames 200 --fixed-dt 0.0166667 --log-level none --window " + std::to_string(s.width) + "x" +
                          std::to_string(s.height) + " --data-dir \"" + (scratch / "data").string() + "\" --screenshot \"" +
                          png.string() + "\" >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string error;
    auto image = eng::PixelImage::LoadFile(png, error);
    if (!image) ADD_FAILURE() << error;
    // After a failed load the caller still gets a picture, 1x1 and transparent black, so its size
    // checks fail rather than crash.
    return image ? *image : eng::PixelImage(1, 1, {0, 0, 0, 0});
  }
  // Pixels of the camera's clear colour (#2B2B2B), which only shows where nothing was drawn.
  static int BarePixels(const eng::PixelImage& image) {
    int bare = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) {
        eng::Color c = image.GetPixel(x, y);
        // Half an 8-bit step of tolerance accepts 43/255 despite float rounding, while 42 and 44
        // lie a full step away.
        auto is2B = [](float v) { return std::abs(v - 43.0f / 255.0f) < 0.5f / 255.0f; };
        if (is2B(c.r) && is2B(c.g) && is2B(c.b)) ++bare;
      }
    return bare;
  }

  fs::path scratch;
};

TEST_P(WindowShapeTest, NothingButLevelBackgroundOrInterfaceIsInView) {
  const Shape& s = GetParam();
  for (int level : {1, 0}) {
    eng::PixelImage image = Screenshot(level);
    EXPECT_EQ(image.Width(), s.width);
    EXPECT_EQ(image.Height(), s.height);
    EXPECT_EQ(BarePixels(image), 0) << s.name << " window, level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(Shape{"portrait", 540, 960}, Shape{"landscape", 1280, 720},
                                           Shape{"square", 800, 800}, Shape{"ultrawide", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
