#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FlipbookImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A flipbook on an interface image: it loops its pictures at its rate on the real clock, so a
// loading card keeps moving while game time stands still.
TEST(FlipbookImageTest, LoopsItsPicturesOnTheRealClockWhileTheGameIsPaused) {
  eng::Harness harness{0.05f};
  auto* o = harness.GetScene().CreateObject("Running Mouse");
  o->AddComponent<eng::RectTransform>();
  auto* image = o->AddComponent<eng::Image>();
  auto* book = o->AddComponent<eng::FlipbookImage>();
  book->pictures = {eng::PictureRef("Sprites/Run 0"), eng::PictureRef("Sprites/Run 1"), eng::PictureRef("Sprites/Run 2")};
  book->framesPerSecond = 10.0f;
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(image->Picture().path, "Sprites/Run 0");
  harness.GetTime().SetTimeScale(0.0f);
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    harness.Step(2); // a tenth of a second: one picture on
    seen.push_back(image->Picture().path);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Sprites/Run 1", "Sprites/Run 2", "Sprites/Run 0", "Sprites/Run 1",
                                            "Sprites/Run 2", "Sprites/Run 0", "Sprites/Run 1", "Sprites/Run 2"}));

  book->gameTime = true;
  harness.Step(10);
  EXPECT_EQ(image->Picture().path, "Sprites/Run 2") << "on the game clock it stands still while paused";
  harness.GetTime().SetTimeScale(1.0f);
}

} // namespace
