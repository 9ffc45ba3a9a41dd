/*
 * Checks when a picture file is read for its size and when its pixels are decoded. Files are
 * written to temp assets, some with damaged pixels or a broken header, then loaded through the
 * null renderer or an offscreen SDL renderer. The captured log shows whether a decoder met the
 * damage: a load that rests on the header logs nothing, and a failed read logs an error line.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTexture.h"
#include "support/TempAssets.h"

namespace {

// Pictures that a headless run never draws are never decoded; their sizes come from their headers,
// since what a sprite covers (a cat's picture in view) rests on them.
struct PictureSizeFromHeaderTest : ::testing::Test {
  testsupport::TempAssets assets;
  eng::LogCapture logs;

  std::filesystem::path File(const std::string& name) const { return assets.Root() / (name + ".png"); }

  // A PNG whose header is sound and whose pixels are not: only a decoder finds out.
  std::filesystem::path WriteDamagedPixels(const std::string& name) {
    rendertest::WritePicture(assets, name, 30, 20, {1, 0, 0, 1});
    std::ifstream in(File(name), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The file is closed before it is opened again for writing under the same name.
    in.close();
    // The signature takes 8 bytes and the header chunk 25, and the next chunk's length and type
    // end at byte 40, so the damage starts in that chunk's data. The last 12 bytes, the closing
    // IEND chunk, are left alone.
    for (size_t i = 40; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is returned.
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }
};

TEST_F(PictureSizeFromHeaderTest, NullRendererTakesTheSizeFromTheHeaderAndDecodesOnlyOtherKindsOfFile) {
  eng::NullRenderer renderer;
  auto damaged = renderer.LoadTexture(WriteDamagedPixels("Damaged"));
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->Width(), 30);
  EXPECT_EQ(damaged->Height(), 20);
  // Not a PNG: decoded for its size as before.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_SaveBMP(surface, (assets.Root() / "Picture.bmp").string().c_str());
  SDL_FreeSurface(surface);
  auto bitmap = renderer.LoadTexture(assets.Root() / "Picture.bmp");
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 12);
  EXPECT_EQ(bitmap->Height(), 7);
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(PictureSizeFromHeaderTest, PictureWithoutASoundHeaderIsOneErrorLine) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string signature = "\x89PNG\r\n\x1a\n";
  // The explicit length of 16 is needed because the text holds zero bytes, at the first of which a
  // plain string literal would end. It gives a width of 0 and a height of 5.
  const std::string zeroSize = signature + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x05", 16);
  for (const Case& c : {Case{"cut after the signature", signature}, Case{"no size", zeroSize}}) {
    SCOPED_TRACE(c.what);
    // The captured lines carry over from case to case, so without this the second case would count
    // four.
    logs.Clear();
    std::ofstream(File("Broken"), std::ios::binary) << c.bytes;
    std::string error;
    auto offscreen = eng::SdlRenderer::Offscreen(8, 8, error);
    ASSERT_TRUE(offscreen) << error;
    eng::NullRenderer null;
    EXPECT_FALSE(null.LoadTexture(File("Broken")));
    EXPECT_FALSE(offscreen->LoadTexture(File("Broken")));
    // One line comes from the null renderer and one from the offscreen renderer.
    ASSERT_EQ(logs.Lines().size(), 2u);
    for (const auto& line : logs.Lines()) {
      EXPECT_EQ(line.level, eng::LogLevel::Error);
      EXPECT_EQ(line.text.rfind("Cannot read the picture \"", 0), 0u) << line.text;
    }
  }
}

TEST_F(PictureSizeFromHeaderTest, OffscreenPictureIsDecodedAtItsFirstDraw) {
  std::string error;
  auto renderer = eng::SdlRenderer::Offscreen(40, 40, error);
  ASSERT_TRUE(renderer) << error;
  rendertest::WritePicture(assets, "Green", 16, 8, {0, 1, 0, 1});
  auto texture = renderer->LoadTexture(File("Green"));
  ASSERT_TRUE(texture);
  const auto& own = static_cast<const eng::SdlTexture&>(*texture);
  EXPECT_EQ(texture->Width(), 16);
  EXPECT_EQ(texture->Height(), 8);
  // The handle stays null until the draw below, which shows that loading alone decoded nothing.
  EXPECT_EQ(own.Handle(), nullptr);
  renderer->Clear({0, 0, 0, 1});
  renderer->DrawTexture(*texture, {0, 0, 16, 8}, {0, 0, 40, 40}, 0.0f, {0.5f, 0.5f}, {1, 1, 1, 1}, false, false);
  EXPECT_NE(own.Handle(), nullptr);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->ReadPixels(rgba, width, height));
  // Pixel (20, 20) starts at byte (20 * width + 20) * 4, with red first and green next. It is the
  // middle of the target, which the stretched picture fills.
  EXPECT_EQ(rgba[(20 * width + 20) * 4 + 1], 255);
  EXPECT_EQ(rgba[(20 * width + 20) * 4 + 0], 0);
}

TEST_F(PictureSizeFromHeaderTest, OffscreenPictureWithDamagedPixelsKeepsItsSizeAndSaysSoOnceWhenDrawn) {
  std::string error;
  auto renderer = eng::SdlRenderer::Offscreen(40, 40, error);
  ASSERT_TRUE(renderer) << error;
  auto texture = renderer->LoadTexture(WriteDamagedPixels("Damaged"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 30);
  EXPECT_TRUE(logs.Lines().empty());
  for (int frame = 0; frame < 3; ++frame)
    renderer->DrawTexture(*texture, {0, 0, 30, 20}, {0, 0, 30, 20}, 0.0f, {0.5f, 0.5f}, {1, 1, 1, 1}, false, false);
  // Three draws give a single line, so the failure is not reported again each frame.
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].text.rfind("Cannot read the picture \"", 0), 0u) << logs.Lines()[0].text;
}

} // namespace
