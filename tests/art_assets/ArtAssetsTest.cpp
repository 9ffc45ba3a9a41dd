// The rendered pictures: every picture the manifest lists is there, at its size, with something
// drawn in it, and the four level themes offer the same pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AnimationLoader.h"

namespace {

// Checks the pictures made by the art build against the manifest that lists them and against the
// animator files that use them. The fixture reads the manifest once for the whole suite, and each
// test walks one of its sections: pictures, animations or slices. Pictures are loaded through SDL
// into one pixel format so that their alpha can be read byte by byte. The last tests turn to the
// animator files in the source tree and ask that each frame they name is in the manifest and that
// the cats and their shadow share their states.
const std::filesystem::path kAssets = std::filesystem::path(CRUMBTRAIL_BINARY_DIR) / "assets";
// Climbs from this source file through art_assets and tests to the project root, so moving the
// file to another depth breaks the path. The animators are read from the sources, the pictures
// from the build directory.
const std::filesystem::path kAnimations =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Assets" / "Resources" / "Animations";
// Themes are numbered from 0, so the valid ones are 0 to 3.
constexpr int kThemeCount = 4;

// A file that cannot be opened gives an empty string, which the JSON parser then rejects with an
// exception, so a missing animator still fails its test.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the order of the file, which makes the comparisons between animators sensitive to order as
// well as to names.
std::vector<std::string> StateNames(const std::string& animator) {
  std::vector<std::string> names;
  const auto file = nlohmann::json::parse(ReadText(kAnimations / (animator + ".json")));
  for (const auto& state : file.at("states")) names.push_back(state.at("name").get<std::string>());
  return names;
}

nlohmann::json ReadManifest() {
  std::ifstream in(kAssets / "Sprites" / "manifest.json");
  if (!in) return nullptr;
  // With exceptions turned off, broken JSON comes back as a discarded value; like the null for a
  // missing file it is no object, so SetUp catches both.
  return nlohmann::json::parse(in, nullptr, false);
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives null for a missing or unreadable picture. The conversion to RGBA32 fixes the byte order as
// red, green, blue, alpha, on which both pixel checks below rely.
Surface LoadRgba(const std::filesystem::path& file) {
  Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

bool HasVisiblePixel(SDL_Surface* s) {
  const auto* row = static_cast<const Uint8*>(s->pixels);
  // Advances by pitch and not by width times 4, because rows may be padded. Within a row the alpha
  // of pixel 2 is byte 2 * 4 + 3 = 11.
  for (int y = 0; y < s->h; ++y, row += s->pitch)
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 0) return true;
  return false;
}

// Alpha of the outermost ring of pixels: a character cut off by its canvas shows there.
bool TouchesItsEdge(SDL_Surface* s) {
  auto alpha = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
  // Alpha up to 8 of 255 still counts as empty, so a barely visible fringe at the border is let
  // through.
  for (int x = 0; x < s->w; ++x)
    if (alpha(x, 0) > 8 || alpha(x, s->h - 1) > 8) return true;
  for (int y = 0; y < s->h; ++y)
    if (alpha(0, y) > 8 || alpha(s->w - 1, y) > 8) return true;
  return false;
}

class ArtAssets : public ::testing::Test {
 protected:
  // Runs once before the first test, so the manifest is parsed a single time and must not be
  // changed by a test.
  static void SetUpTestSuite() { manifest_ = ReadManifest(); }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the manifest
    // as an object without asking again.
    ASSERT_TRUE(manifest_.is_object()) << "no readable " << (kAssets / "Sprites" / "manifest.json")
                                       << " (build the art target)";
  }
  const nlohmann::json& Pictures() const { return manifest_.at("pictures"); }
  static nlohmann::json manifest_;
};
nlohmann::json ArtAssets::manifest_;

TEST_F(ArtAssets, EveryListedPictureIsRenderedAtItsSizeWithSomethingDrawn) {
  // An empty list would let the loop pass without having looked at a single picture.
  ASSERT_FALSE(Pictures().empty());
  for (const auto& [path, size] : Pictures().items()) {
    const auto file = kAssets / (path + ".png");
    Surface picture = LoadRgba(file);
    // Fatal, because the lines after it read through the pointer; the first picture that cannot be
    // loaded therefore ends the test.
    ASSERT_TRUE(picture) << file << ": " << IMG_GetError();
    EXPECT_EQ(picture->w, size.at("width").get<int>()) << path;
    EXPECT_EQ(picture->h, size.at("height").get<int>()) << path;
    EXPECT_TRUE(HasVisiblePixel(picture.get())) << path << " is transparent everywhere";
  }
}

TEST_F(ArtAssets, CharactersCheeseAndEffectsFitInsideTheirPictures) {
  for (const auto& [path, size] : Pictures().items()) {
    // Prefix tests on the manifest path. "Sprites/Cat" has no closing slash, so it takes in every
    // folder whose name starts that way.
    const bool free_standing = path.rfind("Sprites/Mouse/", 0) == 0 || path.rfind("Sprites/Cheese/", 0) == 0 ||
                               path.rfind("Sprites/Effects/", 0) == 0 || path.rfind("Sprites/UI/Mouse ", 0) == 0 ||
                               path.rfind("Sprites/Cat", 0) == 0 || path.rfind("Sprites/Life/", 0) == 0;
    // Other pictures, such as walls and backgrounds, may rightly be painted up to their edges.
    if (!free_standing) continue;
    Surface picture = LoadRgba(kAssets / (path + ".png"));
    ASSERT_TRUE(picture) << path;
    EXPECT_FALSE(TouchesItsEdge(picture.get())) << path << " is cut off at its edge";
  }
}

TEST_F(ArtAssets, EveryThemeOffersTheSamePictures) {
  std::map<int, std::set<std::string>> names;
  for (const auto& [path, size] : Pictures().items()) {
    const std::string prefix = "Sprites/Theme";
    if (path.rfind(prefix, 0) != 0) continue;
    // For "Sprites/Theme2/Wall Limit" the prefix is 13 long and the slash is at 14, so the number
    // is 2 and the name kept is "Wall Limit".
    const auto slash = path.find('/', prefix.size());
    names[std::stoi(path.substr(prefix.size(), slash - prefix.size()))].insert(path.substr(slash + 1));
  }
  // Fatal, because indexing the map below would quietly add an empty set for a theme that is
  // absent.
  ASSERT_EQ(names.size(), static_cast<size_t>(kThemeCount));
  for (int theme = 1; theme < kThemeCount; ++theme) EXPECT_EQ(names[theme], names[0]) << "theme " << theme;
  // Equal sets alone would not show a picture that all the themes lack, so the needed ones are
  // also named and looked up in theme 0.
  for (const char* element : {"Wall", "Wall Limit", "Tunnel Roof", "Wall Whole Up", "Wall Whole Down",
                              "Wall Whole Left", "Wall Whole Right", "Finish", "Finish Indicator Green",
                              "Finish Indicator Red", "Background"})
    EXPECT_TRUE(names[0].count(element)) << "themes lack " << element;
}

TEST_F(ArtAssets, AnimationsListFramesThatExistFromZero) {
  for (const auto& [state, info] : manifest_.at("animations").items()) {
    const int frames = info.at("frames").get<int>();
    ASSERT_GT(frames, 0) << state;
    EXPECT_GT(info.at("fps").get<double>(), 0.0) << state;
    // Frames are counted from 0: with 3 frames the pictures end in 0, 1 and 2, and one ending in 3
    // must not exist.
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(Pictures().contains(state + " " + std::to_string(i))) << state << " " << i;
    EXPECT_FALSE(Pictures().contains(state + " " + std::to_string(frames))) << state << " has an unlisted frame";
  }
}

TEST_F(ArtAssets, SlicedPicturesLeaveAMiddleAndShipTheirBorders) {
  for (const auto& [path, border] : manifest_.at("slices").items()) {
    ASSERT_TRUE(Pictures().contains(path)) << path;
    const auto& size = Pictures().at(path);
    // Strictly less, so at least one column is left to stretch: borders of 12 and 12 need a width
    // of 25 or more.
    EXPECT_LT(border.at("left").get<int>() + border.at("right").get<int>(), size.at("width").get<int>()) << path;
    EXPECT_LT(border.at("top").get<int>() + border.at("bottom").get<int>(), size.at("height").get<int>()) << path;
    std::ifstream next_to_picture(kAssets / (path + ".slice.json"));
    ASSERT_TRUE(next_to_picture) << path << ".slice.json is missing";
    // The border is kept both in the manifest and beside the picture, and the two must not drift
    // apart.
    EXPECT_EQ(nlohmann::json::parse(next_to_picture).at("border"), border) << path;
  }
}

TEST_F(ArtAssets, EveryAnimatorFileReadsAndShowsPicturesTheArtBuildMakes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAnimations)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const std::string text = ReadText(entry.path());
    const std::string where = std::filesystem::relative(entry.path(), kAnimations.parent_path()).string();
    // Goes through the engine's own loader, so a file that is valid JSON but not a valid animator
    // is reported too.
    EXPECT_NO_THROW(eng::AnimationLoader::Parse(text, where)) << where;
    const auto file = nlohmann::json::parse(text);
    for (const auto& state : file.at("states")) {
      // A state may come without frames; it then names no pictures to look up.
      if (!state.contains("frames")) continue;
      for (const auto& picture : state.at("frames").at("pictures"))
        EXPECT_TRUE(Pictures().contains(picture.get<std::string>())) << where << ": " << picture << " is not drawn";
    }
  }
  // Guards against a folder without animator files, where the loop would have nothing to fail on.
  EXPECT_GT(files, 0);
}

// The cat plays every state on its own animator and on its lower shadow's, so the two cats and the
// shadow must offer the same states, each start going on to the loop that holds it.
TEST_F(ArtAssets, BothCatsAndTheLowerShadowOfferEveryStateTheCatPlays) {
  // The names must match the animator files letter for letter, odd spellings included.
  const std::vector<std::string> played = {
      "Idle_Animation_1", "Idle_Animation_2", "Idle_Animation_3", "Sniff_Animation", "Hunt_Animatinon_start",
      "Dizzy_Animation_Cat_Start_Kinetic", "Dizzy_Animation_Cat_Start_Electric", "Dizzy_Animation_Cat_Start_Poison",
      "Drinking_Animation", "Eatting_Animation", "Tangled_inBlue_Anim_start", "Tangled_inRed_Anim_start",
      "Tangled_inWhite_Anim_start", "Tangled_inBubbleGum_Anim_start", "Succeded_Animation"};
  const auto cat_a = StateNames("Cat/Cat A");
  EXPECT_EQ(StateNames("Cat/Cat B"), cat_a);
  EXPECT_EQ(StateNames("Cat/Cat Shadow"), cat_a);
  for (const auto& state : played) EXPECT_NE(std::find(cat_a.begin(), cat_a.end(), state), cat_a.end()) << state;
  const auto controller = eng::AnimationLoader::Parse(ReadText(kAnimations / "Cat" / "Cat A.json"), "Cat A");
  EXPECT_EQ(controller->defaultState, "Idle_Animation_1");
  for (const auto& state : played) {
    // Both spellings occur in the list, and the search is case-sensitive; states without either
    // are not followed to a next one.
    if (state.find("start") == std::string::npos && state.find("Start") == std::string::npos) continue;
    const auto* start = controller->Find(state);
    ASSERT_NE(start, nullptr) << state;
    // A looping start would never reach its end and so never hand over to the state that holds.
    EXPECT_FALSE(start->loop) << state;
    const auto* held = controller->Find(start->next);
    ASSERT_NE(held, nullptr) << state << " goes on to no state";
    EXPECT_TRUE(held->loop) << state << " goes on to " << start->next << ", which does not hold";
  }
}

}  // namespace
