// The pose composer places parts where their rest and the pose put them: offsets add to the rest,
// a parent's turn carries its children, a named pose is the start of a frame built on it. A second
// character can be the first one in other colours, in a folder of its own, with the same states.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ArtScratch.h"

namespace {

// A 64 x 32 canvas; the "dot" is an opaque 4 x 4 square centred on its part's origin, one unit of
// the "arm" to the right of the arm's origin, and the arm rests 16 pixels left of the centre.
const char* kRig = R"({
  "canvas": [64, 32],
  "parts": [
    {"name": "arm", "at": [-16, 0]},
    {"name": "dot", "parent": "arm", "file": "dot.svg", "at": [8, 0]}
  ],
  "poses": {"reach": {"parts": {"arm": {"x": 20}}}},
  "pictures": {
    "Rest": {},
    "Reach": "reach",
    "Reach Down": {"use": "reach", "parts": {"arm": {"rot": 90}}},
    "Hidden": {"parts": {"dot": {"hide": true}}, "vars": {}}
  }
})";

class PoseComposer : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("Art/palettes.json", R"({"common": {"ink": "#000000"}, "themes": [{}]})");
    scratch_.Write("Art/Rig/parts/dot.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="-2 -2 4 4"><rect x="-2" y="-2" width="4" height="4" fill="${ink}"/></svg>)");
    scratch_.Write("Art/Rig/test.rig.json", kRig);
  }

  // Renders one picture and tells whether the pixel at (x, y) is drawn.
  bool Drawn(const std::string& picture, int x, int y) { return Pixel("Rig/" + picture, x, y)[3] > 128; }

  // Renders one picture ("<Folder>/<Name>") and returns the RGBA of its pixel at (x, y), or zeros.
  std::array<Uint8, 4> Pixel(const std::string& picture, int x, int y) {
    std::string output;
    EXPECT_EQ(scratch_.Run("render \"Sprites/" + picture + "\"", output), 0) << picture << ": " << output;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
        IMG_Load((scratch_.Out() / "Sprites" / (picture + ".png")).c_str()), SDL_FreeSurface);
    if (!loaded) return {};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  ArtScratch scratch_;
};

TEST_F(PoseComposer, APartRestsWhereItsParentAndItsOwnPlaceSay) {
  EXPECT_TRUE(Drawn("Rest", 32 - 16 + 8, 16));
  EXPECT_FALSE(Drawn("Rest", 32 + 12, 16));
}

TEST_F(PoseComposer, APoseMovesAPartByAnOffsetFromItsRestAndCarriesItsChildren) {
  EXPECT_TRUE(Drawn("Reach", 32 - 16 + 20 + 8, 16));
  EXPECT_FALSE(Drawn("Reach", 32 - 16 + 8, 16));
}

TEST_F(PoseComposer, AFrameBuiltOnANamedPoseKeepsItAndTurnsTheParentWithItsChild) {
  // The arm reaches 20 pixels right and turns a quarter clockwise: its dot hangs 8 pixels below.
  EXPECT_TRUE(Drawn("Reach Down", 32 - 16 + 20, 16 + 8));
  EXPECT_FALSE(Drawn("Reach Down", 32 - 16 + 20 + 8, 16));
}

TEST_F(PoseComposer, AHiddenPartIsNotDrawn) {
  EXPECT_FALSE(Drawn("Hidden", 32 - 16 + 8, 16));
}

TEST_F(PoseComposer, ASecondCharacterTakesTheFirstOnesStatesInItsOwnColoursAndFolder) {
  scratch_.Write("Art/Rig/first.rig.json", R"({"canvas": [16, 16], "palette": {"ink": "#0000ff"},
    "parts": [{"name": "dot", "file": "dot.svg"}], "states": {"Blink": {"frames": [{}, {"parts": {"dot": {"x": 5}}}]}}})");
  scratch_.Write("Art/Rig/second.rig.json",
                 R"({"base": "first.rig.json", "base_states": true, "folder": "Second", "palette": {"ink": "#ff0000"}})");
  const auto first = Pixel("Rig/Blink 0", 8, 8);
  const auto second = Pixel("Second/Blink 0", 8, 8);
  EXPECT_GT(first[2], 200);
  EXPECT_LT(first[0], 50);
  EXPECT_GT(second[0], 200);
  EXPECT_LT(second[2], 50);
  EXPECT_GT(Pixel("Second/Blink 1", 13, 8)[3], 128) << "the second frame's pose moves the dot in the second character too";
}

TEST_F(PoseComposer, ABaseRigsStatesStayItsOwnUnlessAskedFor) {
  scratch_.Write("Art/Rig/first.rig.json", R"({"canvas": [16, 16], "parts": [{"name": "dot", "file": "dot.svg"}],
    "states": {"Blink": {"frames": [{}]}}})");
  scratch_.Write("Art/Rig/badge.rig.json", R"({"base": "first.rig.json", "folder": "Badge", "pictures": {"Badge": {}}})");
  std::string output;
  EXPECT_EQ(scratch_.Run("render \"Sprites/Badge/Badge\"", output), 0) << output;
  output.clear();
  EXPECT_NE(scratch_.Run("render \"Sprites/Badge/Blink 0\"", output), 0) << "a rig built on another draws only its own pictures";
}

}  // namespace
