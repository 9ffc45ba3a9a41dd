/*
 * Tests the check that compares the names the game looks up with those found in templates and
 * scenes. One test runs it on a small made-up set with its own table of names, the other on the
 * shipped content with the default table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TempAssets.h"
#include "tools/check/NameCheck.h"

namespace {

// Searches the formatted text of every problem, so the order of the problems does not matter.
bool Mentions(const std::vector<contentcheck::Problem>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(), [&](const contentcheck::Problem& p) {
    return p.Format().find(text) != std::string::npos;
  });
}

// A player template that has lost its teeth, a cheese whose copies keep their tag, no cats yet.
TEST(NameCheck, ATemplateLackingANameTheCodeLooksUpFailsAndKindsNotBuiltAreOnlyListed) {
  testsupport::TempAssets assets;
  assets.Write("Prefabs/_Mandatory Elements/Player Container.json", R"({"name": "Player Container", "children": [
      {"name": "Player", "tag": "Player", "children": [{"name": "Player Front Direction Point"}]}]})");
  assets.Write("Prefabs/_Scene Elements/_Cheese/Cheese.json", R"({"name": "Cheese", "tag": "Cheese"})");
  // "Player Teeth" is an error because its template exists without it. The two "Cat" rows become
  // notes because there is no "Cat" template at all, and the other five rows are found.
  static constexpr GameNames::LookedUp kNames[] = {
      {GameNames::kPlayer, GameNames::Use::Object, "Player Container"},
      {GameNames::kPlayerTeeth, GameNames::Use::Object, "Player Container"},
      {GameNames::kPlayerFrontDirectionPoint, GameNames::Use::Object, "Player Container"},
      {GameNames::kTagPlayer, GameNames::Use::Tag, "Player Container"},
      {GameNames::kTagCheese, GameNames::Use::Tag, "Cheese"},
      {GameNames::kCheese, GameNames::Use::NamePart, "Cheese"},
      {GameNames::kTagCat, GameNames::Use::Tag, "Cat"},
      {GameNames::kCatBody, GameNames::Use::NamePart, "Cat"},
  };
  contentcheck::NameCheck check(kNames);
  auto problems = check.CheckAll();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(Mentions(problems, "the game looks up object \"Player Teeth\" and no template or scene has it"));
  EXPECT_TRUE(problems[0].IsError());
  ASSERT_EQ(check.Notes().size(), 2u);
  EXPECT_EQ(check.Notes()[0], "tag \"Cat\": not built yet (no template of \"Cat\")");
  EXPECT_EQ(check.Notes()[1], "part of a name \"Cat Body\": not built yet (no template of \"Cat\")");
}

TEST(NameCheck, TheShippedContentHasEveryNameTheGameLooksUp) {
  contentcheck::NameCheck check;
  auto problems = check.CheckAll();
  // Adds one failure for each problem instead of stopping at the first, so a single run lists them
  // all.
  for (const auto& p : problems) ADD_FAILURE() << p.Format();
}

} // namespace
