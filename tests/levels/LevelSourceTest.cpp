/*
 * Checks the way a level takes from text to map image and back, and then the shipped levels
 * themselves. Text goes through ToImage or LoadAsImage, is saved as a PNG, loaded again and turned
 * back by FromImage, and must come out byte for byte the same. Faulty text must be refused with
 * its line and column. The last tests count the characters of each source and compare the totals
 * with limits and with the order of the episodes. Images count y from the bottom while text starts
 * at the top, so code that compares the two has to flip the rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LevelTestSupport.h"
#include "tools/levels/LevelSource.h"
#include "tools/levels/MapPreview.h"

using levels::LevelSource;
using levels::MapImage;

namespace {

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode stops the library from translating line ends, which the exact text comparisons
  // rely on.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path TempPng(const std::string& name) {
  return leveltest::ScratchPath(name + ".png");
}

} // namespace

TEST(LevelSource, EveryShippedLevelRoundTripsThroughItsPngWithExactColours) {
  const auto& legend = leveltest::ShippedLegend();
  ASSERT_GE(leveltest::ShippedLevelSources().size(), 5u);
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const std::string text = ReadText(source);
    const auto path = TempPng(source.stem().string());
    LevelSource::LoadAsImage(source, legend).SavePng(path);
    const MapImage loaded = MapImage::LoadPng(path);
    // The pixels are already in memory, so the scratch file can go before any check has a chance
    // to end the test.
    std::filesystem::remove(path);

    EXPECT_EQ(LevelSource::FromImage(loaded, legend, path.string()), text) << source;
    // The generator compares c/255 floats for equality: each pixel must read as its legend colour.
    for (int y = 0; y < loaded.Height(); ++y) {
      for (int x = 0; x < loaded.Width(); ++x) {
        // Each text row takes Width() + 1 characters because of its line end, and the top row
        // comes first. In "P.\n.c\n" the pixel (1, 0) has the index (2 - 1 - 0) * 3 + 1 = 4, which
        // is the 'c'.
        const char symbol = text[static_cast<std::size_t>((loaded.Height() - 1 - y) * (loaded.Width() + 1) + x)];
        const auto pixel = loaded.At(x, y).AsFloats();
        // An empty tile is known by its zero alpha alone, so its colour channels are not compared.
        if (symbol == legend.EmptySymbol()) {
          EXPECT_EQ(pixel[3], 0.0f);
          continue;
        }
        const auto expected = legend.FindBySymbol(symbol)->color.AsFloats();
        // The comparison is exact on purpose, with no tolerance, and stops at the first wrong
        // channel so that a bad map does not print thousands of failures.
        for (int c = 0; c < 4; ++c) ASSERT_EQ(pixel[c], expected[c]) << source << " at " << x << "," << y;
        EXPECT_EQ(pixel[3], 1.0f);
      }
    }
  }
}

TEST(LevelSource, ShippedMapsInTheBuildMatchTheirSources) {
  const auto& legend = leveltest::ShippedLegend();
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const auto built = leveltest::ShippedMapsDir() / (source.stem().string() + ".png");
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    EXPECT_EQ(LevelSource::FromImage(MapImage::LoadPng(built), legend, built.string()), ReadText(source)) << built;
  }
}

TEST(LevelSource, TopLineIsTheTopRowOfTheMap) {
  const MapImage image = LevelSource::ToImage("P.\n.c\n", leveltest::ShippedLegend(), "two rows");
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  // (0, 1) is the top left of a map two rows high, because y counts from the bottom.
  EXPECT_EQ(image.At(0, 1), leveltest::ShippedLegend().Of(levels::ElementKind::Player).color);
  EXPECT_EQ(image.At(1, 0), leveltest::ShippedLegend().Of(levels::ElementKind::Cheese).color);
  EXPECT_TRUE(image.At(0, 0).IsEmpty());
}

TEST(LevelSource, BrokenSourceNamesTheLineAndColumn) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"XXX\nX?X\nXXX\n", "broken.txt: line 2, column 2: character '?' is not in the legend"},
      {"XXX\nXX\nXXX\n", "broken.txt: line 2 is 2 characters wide, the first line 3"},
      {"\n\n", "broken.txt: the level has no rows"},
  };
  for (const auto& c : cases) {
    try {
      LevelSource::ToImage(c.text, leveltest::ShippedLegend(), "broken.txt");
      ADD_FAILURE() << c.expected << ": accepted";
    } catch (const levels::LevelSourceError& error) {
      // The whole message is compared, so its wording is fixed here. Lines and columns count from
      // 1: the '?' is the second character of the second line.
      EXPECT_EQ(std::string(error.what()), c.expected);
    }
  }
}

TEST(LevelSource, WindowsLineEndsReadLikePlainOnes) {
  const auto& legend = leveltest::ShippedLegend();
  const auto plain = LevelSource::ToImage("P#\n.c\n", legend, "plain");
  const auto windows = LevelSource::ToImage("P#\r\n.c\r\n", legend, "windows");
  // If the carriage return were kept, it would read as a third column holding a character that is
  // not in the legend.
  EXPECT_EQ(LevelSource::FromImage(windows, legend, "windows"), LevelSource::FromImage(plain, legend, "plain"));
}

TEST(LevelSource, FailedWriteLeavesTheOldMapWhole) {
  const auto& legend = leveltest::ShippedLegend();
  const auto path = TempPng("kept");
  LevelSource::ToImage("P.\n.c\n", legend, "old").SavePng(path);
  // An empty image cannot be saved. The attempt has to throw before it harms the file already at
  // that path, which the next line reads back.
  EXPECT_THROW(MapImage().SavePng(path), levels::MapImageError);
  EXPECT_EQ(LevelSource::FromImage(MapImage::LoadPng(path), legend, "kept"), "P.\n.c\n");
  std::filesystem::remove(path);
}

TEST(MapPreview, EachTileBecomesASquareOfTheScale) {
  const auto& legend = leveltest::ShippedLegend();
  const auto map = LevelSource::ToImage("#c\n..\n", legend, "preview");
  // At scale 16 the 2 x 2 map becomes 32 x 32. The cheese tile (1, 1) covers 16 to 31 both ways,
  // so (24, 24) is near its middle and (17, 17) close to its corner.
  const auto preview = levels::MapPreview::Draw(map, legend, 16);
  EXPECT_EQ(preview.Width(), 32);
  EXPECT_EQ(preview.Height(), 32);
  EXPECT_EQ(preview.At(8, 24), legend.Of(levels::ElementKind::Wall).color);    // wall fills its tile
  EXPECT_EQ(preview.At(24, 24), legend.Of(levels::ElementKind::Cheese).color);  // cheese in the middle
  EXPECT_NE(preview.At(17, 17), legend.Of(levels::ElementKind::Cheese).color);  // but not to its edge
}

namespace {

// The cats include the fast ones, so a 'B' adds to both counts. The width is that of the last row
// read, which is enough because ToImage refuses rows of unequal width.
struct LevelCensus {
  int width = 0, height = 0, cheese = 0, traps = 0, cats = 0, fastCats = 0;
  std::set<char> symbols;
};

LevelCensus Census(const std::filesystem::path& source) {
  LevelCensus census;
  std::istringstream rows(ReadText(source));
  for (std::string row; std::getline(rows, row);) {
    if (row.empty()) continue;
    census.width = static_cast<int>(row.size());
    ++census.height;
    for (char c : row) {
      census.symbols.insert(c);
      census.cheese += c == 'c';
      census.traps += c == 'T';
      census.cats += c == 'A' || c == 'B';
      census.fastCats += c == 'B';
    }
  }
  return census;
}

} // namespace

TEST(ShippedLevels, EveryLevelHoldsThreeCheeseOrTrapsInTheirPlace) {
  // The generator builds three cheese and traps together: a trap costs a cheese.
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const LevelCensus census = Census(source);
    EXPECT_EQ(census.cheese + census.traps, 3) << source;
    EXPECT_GE(census.cheese, 1) << source;
  }
}

TEST(ShippedLevels, EachEpisodeIsLargerAndHoldsMoreCatsAndMoreFastOnesThanTheOneBefore) {
  constexpr int kLevelsPerEpisode = 10;
  struct Episode {
    int largestArea = 0, cats = 0, fastCats = 0;
  };
  std::map<int, Episode> episodes;
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const int level = std::stoi(source.stem().string());
    const LevelCensus census = Census(source);
    // Levels 1 to 10 give episode 1 and level 11 starts episode 2. The first access to an episode
    // creates it with zero counts.
    Episode& episode = episodes[(level - 1) / kLevelsPerEpisode + 1];
    // The area is that of the largest single level, while the cats are summed over the whole
    // episode.
    episode.largestArea = std::max(episode.largestArea, census.width * census.height);
    episode.cats += census.cats;
    episode.fastCats += census.fastCats;
    // The generator's background covers x 0 to 60 and y 0 to 50.
    EXPECT_LE(census.width, 61) << source;
    EXPECT_LE(census.height, 51) << source;
  }
  ASSERT_GE(episodes.size(), 3u);
  // The map is ordered by episode number, so the previous entry is the episode before. The size
  // check above ensures that there is a first entry to step past.
  for (auto it = std::next(episodes.begin()); it != episodes.end(); ++it) {
    const Episode& before = std::prev(it)->second;
    EXPECT_GT(it->second.largestArea, before.largestArea) << "episode " << it->first;
    EXPECT_GT(it->second.cats, before.cats) << "episode " << it->first;
    EXPECT_GT(it->second.fastCats, before.fastCats) << "episode " << it->first;
  }
}

TEST(ShippedLevels, TheGameUsesEveryElementKindOfTheLegend) {
  std::set<char> used;
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const auto symbols = Census(source).symbols;
    used.insert(symbols.begin(), symbols.end());
  }
  // Named things have entries of their own, so each of them must also appear in some level and not
  // just its kind.
  for (const auto& entry : leveltest::ShippedLegend().Entries()) {
    EXPECT_TRUE(used.count(entry.symbol)) << "no level holds '" << entry.symbol << "'";
  }
}
