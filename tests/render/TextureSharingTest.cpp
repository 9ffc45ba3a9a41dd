/*
 * Checks that sprites naming the same picture share one loaded texture, that a picture which
 * cannot be loaded is reported once, and that a new picture name brings a new texture. The tests
 * add sprites, step the harness so that textures get loaded, then look at the texture cache, the
 * log and the draw calls recorded by the null renderer.
 */
#include <gtest/gtest.h>

#include "NullDrawingFixture.h"

namespace {

class TextureSharingTest : public rendertest::NullDrawingFixture {
protected:
  void SetUp() override {
    NullDrawingFixture::SetUp();
    rendertest::WritePicture(assets, "Sprites/Cheese", 32, 16, eng::Color::White());
  }
  eng::SpriteRenderer* Add(const std::string& picture) { return AddSprite(picture, picture); }
};

TEST_F(TextureSharingTest, APictureIsLoadedOnceAndSharedBySprites) {
  auto* a = Add("Sprites/Cheese");
  auto* b = Add("Sprites/Cheese");
  harness.Step(3);
  ASSERT_NE(a->CurrentTexture(), nullptr);
  EXPECT_EQ(a->CurrentTexture(), b->CurrentTexture());
  EXPECT_EQ(a->CurrentTexture()->Width(), 32);
  EXPECT_EQ(a->CurrentTexture()->Height(), 16);
  EXPECT_EQ(render->Textures().Size(), 1u);
  EXPECT_EQ(render->Textures().Picture("Sprites/Cheese").get(), a->CurrentTexture());
}

TEST_F(TextureSharingTest, AMissingOrBrokenPictureIsReportedOnceAndDrawsNothing) {
  assets.Write("Sprites/Broken.png", "not a picture");
  Add("Sprites/Gone");
  Add("Sprites/Gone");
  Add("Sprites/Broken");
  Add("Sprites/Cheese");
  // Several frames run so that a load retried, and logged again, on each frame would push the
  // counts past 1.
  harness.Step(5);
  EXPECT_EQ(harness.Logs().Count("No picture \"Sprites/Gone\" among the resources"), 1);
  int brokenLines = 0;
  for (const auto& line : harness.Logs().Lines()) brokenLines += line.text.find("Sprites/Broken.png") != std::string::npos;
  EXPECT_EQ(brokenLines, 1);
  EXPECT_EQ(null->Calls().size(), 1u);
}

TEST_F(TextureSharingTest, ChangingThePictureSwitchesTheTexture) {
  rendertest::WritePicture(assets, "Sprites/Crumb", 8, 8, eng::Color::White());
  auto* s = Add("Sprites/Cheese");
  harness.Step();
  s->SetSprite("Sprites/Crumb");
  harness.Step();
  EXPECT_EQ(s->CurrentTexture()->Width(), 8);
  // The first recorded call already has the new texture, though a frame with the old one was drawn
  // before.
  EXPECT_EQ(null->Calls().at(0).texture, s->CurrentTexture());
}

} // namespace
