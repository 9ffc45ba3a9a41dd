/*
 * Writes one sound template, two broken ones and a broken scene, then tests that the check reports
 * each fault together with the file it is in.
 */
#include <gtest/gtest.h>

#include "support/TempAssets.h"
#include "tools/check/TemplateCheck.h"

namespace {

TEST(TemplateCheck, FindsEveryBrokenTemplateAndSceneWithItsFileAndField) {
  testsupport::TempAssets assets;
  assets.Write("Prefabs/Good.json", R"({"name": "Good", "components": [{"type": "StoredDataScript"}]})");
  assets.Write("Prefabs/Elements/Unknown.json", R"({"name": "U", "components": [{"type": "NoSuchScript"}]})");
  assets.Write("Prefabs/Elements/Picture.json", R"({"name": "P", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Nowhere"}]})");
  assets.Write("Scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "LoadingManagerScript", "loadingPanel": "A/Missing"}]}]})");
  contentcheck::TemplateCheck check;
  auto problems = check.CheckAll();
  // The sound file counts as checked too, so four files give three problems.
  EXPECT_EQ(check.CheckedCount(), 4u);
  ASSERT_EQ(problems.size(), 3u);
  std::vector<std::string> lines;
  for (auto& p : problems) lines.push_back(p.Format());
  // Both texts must stand in the same line; found separately, they could join one file's name to
  // another file's fault. No order of the problems is assumed.
  auto mentions = [&](const std::string& a, const std::string& b) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    });
  };
  EXPECT_TRUE(mentions("Prefabs/Elements/Unknown.json", "unknown component \"NoSuchScript\""));
  EXPECT_TRUE(mentions("Prefabs/Elements/Picture.json", "not found"));
  EXPECT_TRUE(mentions("Scenes/Broken.json", "loadingPanel: no object \"A/Missing\""));
}

} // namespace
