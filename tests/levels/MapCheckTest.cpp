/*
 * Checks the content checker at two levels: MapCheck, which lists the problems of a single map,
 * and CheckCommand, which runs it over files and turns the result into printed lines and an exit
 * code. Most cases start from the valid small level of TestGrid, change a few tiles and look for a
 * problem with a given severity, place and text. Valid variants must give an empty list, so a
 * false alarm fails as well. The command tests use scratch files and tell apart exit code 0 for no
 * errors, 1 for errors found in the content and 2 for a run that could not be carried out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "LevelTestSupport.h"
#include "tools/check/CheckCommand.h"
#include "tools/check/MapCheck.h"

using contentcheck::MapCheck;
using contentcheck::Problem;
using contentcheck::Severity;
using leveltest::TestGrid;

namespace {

std::vector<Problem> CheckGrid(const TestGrid& grid) {
  return MapCheck(leveltest::ShippedLegend()).Check(grid.Image(), "test.png");
}

// Comparing this text with an empty string makes a failed test print the problems themselves and
// not just their number.
std::string Lines(const std::vector<Problem>& problems) {
  std::string text;
  for (const auto& p : problems) text += p.Format() + "\n";
  return text;
}

// The severity and place must match exactly, while the text may be any part of the message. An
// empty place stands for a problem of the map as a whole.
bool HasProblem(const std::vector<Problem>& problems, Severity severity, const std::string& place, const std::string& text) {
  for (const auto& p : problems) {
    if (p.severity == severity && p.place == place && p.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// The base grid has a corridor floor; this walls the cheese and finish off from the start except
// through what a case puts in the wall at row 10.
TestGrid SplitAtRow10() {
  TestGrid grid;
  // The inside of the grid runs from x = 1 to 14, so the wall at y = 10 leaves no gap. The cheese
  // moves from (11, 2) to (11, 14), above the wall with the finish at (7, 19), while the player
  // stays below at (3, 2).
  grid.Fill(1, 10, 14, 10, '#').Set(11, 2, '.').Set(11, 14, 'c');
  return grid;
}

} // namespace

TEST(MapCheck, ValidLittleLevelHasNoProblems) {
  EXPECT_EQ(Lines(CheckGrid(TestGrid())), "");
}

TEST(MapCheck, BrokenMapsAreEachCaughtWithTheirPlace) {
  struct Case {
    const char* fault;
    std::function<void(TestGrid&)> breakIt;
    std::string place;
    std::string expected;
  };
  // The "fourth cheese" case shows the counting order, column by column from the left: (4, 5), (4,
  // 6) and (11, 2) are the first three, so (12, 4) is the one reported although it stands lower
  // than two of them. In the trap case, the three traps in columns 1 and 2 use up the places
  // before the cheese at (11, 2) has its turn.
  const std::vector<Case> cases = {
      {"no finish", [](TestGrid& g) { g.Set(7, 19, '#'); }, "", "no finish"},
      {"two players", [](TestGrid& g) { g.Set(5, 5, 'P'); }, "(5, 5)", "another player start"},
      {"two finishes", [](TestGrid& g) { g.Set(10, 19, 'F'); }, "(10, 19)", "another finish"},
      {"finish blocked below", [](TestGrid& g) { g.Set(7, 18, '#'); }, "(7, 19)", "blocked below"},
      {"finish open at a side", [](TestGrid& g) { g.Set(6, 19, '.'); }, "(7, 19)", "open on the left"},
      {"finish open above", [](TestGrid& g) { g.Set(7, 20, '.'); }, "(7, 19)", "open above"},
      {"fourth cheese", [](TestGrid& g) { g.Set(4, 5, 'c').Set(4, 6, 'c').Set(12, 4, 'c'); }, "(12, 4)",
       "beyond the third cheese or trap"},
      {"trap takes the cheese's place", [](TestGrid& g) { g.Set(1, 1, 'T').Set(1, 2, 'T').Set(2, 1, 'T'); },
       "(11, 2)", "beyond the third"},
      {"no cheese", [](TestGrid& g) { g.Set(11, 2, '.'); }, "", "no cheese"},
      {"unreachable cheese", [](TestGrid& g) { g.Set(12, 10, 'c').Fill(11, 9, 13, 9, '#').Fill(11, 11, 13, 11, '#').Set(11, 10, '#').Set(13, 10, '#'); },
       "(12, 10)", "cannot reach this cheese"},
      {"cheese behind a diagonal gap", [](TestGrid& g) { g.Set(13, 13, 'c').Set(12, 13, '#').Set(13, 12, '#').Set(14, 13, '#').Set(13, 14, '#'); },
       "(13, 13)", "cannot reach this cheese"},
      {"stray colour", [](TestGrid&) {}, "(5, 5)", "colour #010203FF is not in the legend"},
      {"lone pipe", [](TestGrid& g) { g.Set(5, 1, 'p'); }, "(5, 1)", "pipes come in pairs"},
      {"walled-in pipe", [](TestGrid& g) { g.Fill(4, 4, 6, 6, '#').Set(5, 5, 'p').Set(9, 1, 'p'); }, "(5, 5)",
       "no open side"},
      {"walled-in obstacle", [](TestGrid& g) { g.Fill(4, 4, 6, 6, '#').Set(5, 5, 'O'); }, "(5, 5)", "no open side"},
      {"object walled in where the mouse never goes", [](TestGrid& g) { g.Fill(11, 12, 13, 14, '#').Set(12, 13, 'a'); },
       "(12, 13)", "cannot reach this object"},
      {"wool beyond a wall band", [](TestGrid& g) { g.Fill(1, 10, 14, 10, '#').Set(4, 14, 'b').Set(11, 14, 'c'); },
       "(4, 14)", "cannot reach this object"},
      {"box sealed in a wall", [](TestGrid& g) { g.Fill(11, 12, 13, 14, '#').Set(12, 13, 'i'); }, "(12, 13)",
       "never gets next to this box"},
      {"box in the finish room the mouse cannot enter", [](TestGrid& g) {
         // The unbroken wall at y = 10 shuts off the upper room, so the box at (5, 15) is out of
         // reach although it stands on open floor.
         g.Fill(1, 10, 14, 10, '#').Set(11, 2, '.').Set(11, 14, 'c').Set(5, 15, 'w');
       }, "(5, 15)", "never gets next to this box"},
      {"too narrow for the camera", [](TestGrid& g) { g.Fill(14, 0, 15, 20, '.').Fill(13, 0, 13, 20, 'X'); }, "",
       "13 apart across (more than 13 needed)"},
  };
  for (const auto& c : cases) {
    TestGrid grid;
    c.breakIt(grid);
    auto image = grid.Image();
    // Text with a character outside the legend is refused before there is an image, so an unknown
    // colour can only be painted onto the finished picture.
    if (std::string(c.fault) == "stray colour") image.Set(5, 5, levels::Rgba{1, 2, 3, 255});
    const auto problems = MapCheck(leveltest::ShippedLegend()).Check(image, "broken.png");
    // One fault may cause further problems, so the test asks only that the expected one is among
    // them.
    EXPECT_TRUE(HasProblem(problems, Severity::Error, c.place, c.expected))
        << c.fault << ", got:\n" << Lines(problems);
  }
}

TEST(MapCheck, ThingsToPushThatTheMouseGetsToAreFineWhereverTheyStand) {
  // A box in a doorway the mouse pushes on, a box it only stands beside, objects in open floor.
  auto grid = SplitAtRow10();
  // The box at (8, 10) fills the only gap, so the cheese, the finish and the object at (12, 15)
  // can be reached only by pushing it. The box at (2, 9) stands below the wall and does not need
  // to move.
  grid.Set(8, 10, 'w').Set(2, 9, 'i').Set(5, 5, 'a').Set(12, 15, 'b');
  EXPECT_EQ(Lines(CheckGrid(grid)), "");
}

TEST(MapCheck, ACatShutAwayFromTheMouseIsAWarning) {
  auto grid = SplitAtRow10();
  grid.Set(8, 10, 'w').Set(8, 11, '#');  // the only way up is stuck, so the upper cat is out of reach
  grid.Set(7, 14, 'A');
  const auto problems = CheckGrid(grid);
  EXPECT_TRUE(HasProblem(problems, Severity::Warning, "(7, 14)", "shut away where the mouse never goes")) << Lines(problems);

  auto open = SplitAtRow10();
  // With the gap left open, the same cat in the same place gives no warning, so it is being shut
  // away that matters and not where it stands.
  open.Set(8, 10, '.').Set(7, 14, 'A');
  EXPECT_EQ(Lines(CheckGrid(open)), "");
}

TEST(MapCheck, TunnelsAndWallHolesLetTheMouseThroughAlongTheTunnelOnly) {
  auto grid = SplitAtRow10();
  // The wall is three tiles thick, and the holes at y = 9 and y = 11 with the tunnel between them
  // make one straight passage at x = 5.
  grid.Fill(1, 9, 14, 11, '#').Set(5, 9, 'h').Set(5, 10, 't').Set(5, 11, 'h');
  EXPECT_EQ(Lines(CheckGrid(grid)), "");

  // The same holes turned sideways: the tunnel runs along the wall, and nothing enters from below.
  auto sideways = SplitAtRow10();
  // The openings at (4, 9) and (6, 11) touch the holes from below and above, across the direction
  // of the tunnel. The mouse would have to enter from the side, so the cheese above must stay out
  // of reach.
  sideways.Fill(1, 9, 14, 11, '#').Set(4, 10, 'h').Set(5, 10, 't').Set(6, 10, 'h').Set(4, 9, '.').Set(6, 11, '.');
  const auto problems = CheckGrid(sideways);
  EXPECT_TRUE(HasProblem(problems, Severity::Error, "(11, 14)", "cannot reach this cheese")) << Lines(problems);
}

TEST(MapCheck, PipeEntranceLeadsToTheOtherPipesExit) {
  auto grid = SplitAtRow10();
  // No gap joins the two halves. One pipe opens to the floor below the wall and the other to the
  // floor above it, so the way through exists only if entering one leads out of the other.
  grid.Fill(1, 9, 14, 11, '#').Set(3, 9, 'p').Set(12, 11, 'p');
  EXPECT_EQ(Lines(CheckGrid(grid)), "");
}

TEST(MapCheck, BoxPushedAsideIntoFreeFloorOpensTheWay) {
  auto grid = SplitAtRow10();
  // The tile above the gap is free, so the mouse coming from below can push the box out of the
  // way.
  grid.Set(8, 10, 'w');
  EXPECT_EQ(Lines(CheckGrid(grid)), "");

  auto iron = SplitAtRow10();
  iron.Set(8, 10, 'i');
  EXPECT_EQ(Lines(CheckGrid(iron)), "");
}

TEST(MapCheck, ATrapInTheOnlyGapLetsTheMouseThroughOnlyWithABoxInLineToSpringIt) {
  auto sprung = SplitAtRow10();
  // The box stands in the same column as the trap, three tiles below it, so pushing it straight up
  // brings it onto the trap.
  sprung.Set(8, 10, 'T').Set(8, 7, 'w');
  EXPECT_EQ(Lines(CheckGrid(sprung)), "");

  // The second box is at x = 6 and the trap at x = 8, so pushing it straight up never meets the
  // trap.
  for (const auto& [what, box] : {std::pair{"no box", std::optional<std::pair<int, int>>{}},
                                  std::pair{"a box out of line", std::optional<std::pair<int, int>>{{6, 7}}}}) {
    auto shut = SplitAtRow10();
    shut.Set(8, 10, 'T');
    if (box) shut.Set(box->first, box->second, 'w');
    const auto problems = CheckGrid(shut);
    EXPECT_TRUE(HasProblem(problems, Severity::Error, "(7, 19)", "cannot reach the finish")) << what << ":\n" << Lines(problems);
  }
}

TEST(MapCheck, BoxWithNowhereToGoBlocksAndIsReported) {
  auto grid = SplitAtRow10();
  // The wall at (8, 11) stands right behind the box as seen from below, and the box has walls to
  // its left and right, so it cannot move.
  grid.Set(8, 10, 'w').Set(8, 11, '#');
  const auto problems = CheckGrid(grid);
  // The stuck box itself is only a warning. It becomes an error through what it cuts off, here the
  // finish.
  EXPECT_TRUE(HasProblem(problems, Severity::Warning, "(8, 10)", "cannot push it aside")) << Lines(problems);
  EXPECT_TRUE(HasProblem(problems, Severity::Error, "(7, 19)", "cannot reach the finish")) << Lines(problems);
}

TEST(MapCheck, ShippedLevelsHaveNoProblems) {
  const MapCheck check(leveltest::ShippedLegend());
  for (const auto& source : leveltest::ShippedLevelSources()) {
    const auto map = leveltest::ShippedMapsDir() / (source.stem().string() + ".png");
    EXPECT_EQ(Lines(check.CheckFile(map)), "") << map;
  }
}

TEST(MapCheck, LevelFiveCannotBeFinishedWithoutPushingItsBoxIntoThePocket) {
  const auto& legend = leveltest::ShippedLegend();
  auto map = levels::LevelSource::LoadAsImage(leveltest::LevelSourcesDir() / "5.txt", legend);
  const auto box = legend.Of(levels::ElementKind::WoodBox).color;
  int boxes = 0;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (map.At(x, y) != box) continue;
      ++boxes;
      // Later rows will visit this tile, but it now has the wall colour and is not counted as a
      // box.
      map.Set(x, y + 1, legend.Of(levels::ElementKind::Wall).color);  // fill the pocket above it
    }
  }
  // With no box nothing would have been changed, and with several the result could not be put down
  // to one pocket.
  ASSERT_EQ(boxes, 1);
  const auto problems = MapCheck(legend).Check(map, "5.png");
  EXPECT_TRUE(HasProblem(problems, Severity::Error, "(24, 38)", "cannot reach the finish")) << Lines(problems);
}

TEST(MapCheck, PictureThatIsNoMapIsListedBrieflyNotPixelByPixel) {
  levels::MapImage picture(40, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) picture.Set(x, y, levels::Rgba{static_cast<std::uint8_t>(x), 9, 9, 255});
  }
  const auto problems = MapCheck(leveltest::ShippedLegend()).Check(picture, "photo.png");
  // Ten pixels are listed one by one, and the closing line contains the same words, which makes
  // 11. That line speaks for the rest: 40 x 40 = 1600 pixels less 10 is 1590.
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [](const Problem& p) { return p.text.find("not in the legend") != std::string::npos; }),
            11);
  EXPECT_TRUE(HasProblem(problems, Severity::Error, "", "and 1590 more: a colour not in the legend")) << Lines(problems);
}

TEST(MapCheck, UnreadableMapIsOneErrorForThatFile) {
  const auto path = leveltest::ScratchPath("not_a_map.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // CheckFile opens the file.
  std::ofstream(path) << "not a picture";
  const auto problems = MapCheck(leveltest::ShippedLegend()).CheckFile(path);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, path.string());
  EXPECT_TRUE(problems[0].IsError());
  // The path already stands in the file field and would appear twice in the printed line if the
  // text held it too.
  EXPECT_EQ(problems[0].text.find(path.string()), std::string::npos) << problems[0].text;
  std::filesystem::remove(path);
}

namespace {

// Fresh streams for each call mean that out and err hold the output of the last run only.
int RunCheck(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int code = contentcheck::CheckCommand(CRUMBTRAIL_GENERATED_ASSETS).Run(arguments, o, e);
  out = o.str();
  err = e.str();
  return code;
}

} // namespace

TEST(CheckCommand, ShippedLevelsPassWithExitCodeZero) {
  std::string out, err;
  EXPECT_EQ(RunCheck({}, out, err), 0) << out << err;
  EXPECT_NE(out.find("30 map(s) checked, 0 error(s), 0 warning(s)"), std::string::npos) << out;
}

TEST(CheckCommand, NamedBrokenMapPrintsOneLinePerProblemAndExitsWithOne) {
  const auto path = leveltest::ScratchPath("broken.png");
  // Exactly two faults are made: the finish is replaced by wall, and a second player is added to
  // the one at (3, 2). The total of two errors checked below depends on that.
  TestGrid().Set(7, 19, '#').Set(5, 5, 'P').Image().SavePng(path);
  std::string out, err;
  EXPECT_EQ(RunCheck({path.string()}, out, err), 1);
  EXPECT_NE(out.find(path.string() + ": error: no finish\n"), std::string::npos) << out;
  EXPECT_NE(out.find(path.string() + ": (5, 5): error: another player start"), std::string::npos) << out;
  EXPECT_NE(out.find("1 map(s) checked, 2 error(s)"), std::string::npos) << out;
  std::filesystem::remove(path);
}

TEST(CheckCommand, NamedLevelSourcesAreCheckedLikeMapImages) {
  const auto good = leveltest::ScratchPath("good.txt");
  const auto broken = leveltest::ScratchPath("no_finish.txt");
  std::ofstream(good) << TestGrid().Text();
  std::ofstream(broken) << TestGrid().Set(7, 19, '#').Text();
  std::string out, err;
  EXPECT_EQ(RunCheck({good.string()}, out, err), 0) << out << err;
  EXPECT_NE(out.find("1 map(s) checked, 0 error(s), 0 warning(s)"), std::string::npos) << out;
  // A valid file beside a broken one does not hide the error: the exit code covers the whole run.
  EXPECT_EQ(RunCheck({good.string(), broken.string()}, out, err), 1) << out << err;
  EXPECT_NE(out.find(broken.string() + ": error: no finish\n"), std::string::npos) << out;
  // Problems found in a map belong to the normal output. The error stream stays empty unless the
  // run itself fails.
  EXPECT_EQ(err, "");
  std::filesystem::remove(good);
  std::filesystem::remove(broken);
}

TEST(CheckCommand, AMapFileThatCannotBeReadIsOneLineAndExitCodeTwo) {
  const auto ragged = leveltest::ScratchPath("ragged.txt");
  const auto unknown = leveltest::ScratchPath("unknown.txt");
  const auto picture = leveltest::ScratchPath("picture.png");
  const auto missing = leveltest::ScratchPath("missing.png");
  std::ofstream(ragged) << "XXXX\nX..\nXXXX\n";
  std::ofstream(unknown) << "XXXX\nX?.X\nXXXX\n";
  std::ofstream(picture) << "not a picture";
  struct Case {
    std::filesystem::path file;
    std::string said;
  };
  for (const Case& c : {Case{ragged, "line 2 is 3 characters wide, the first line 4"},
                        Case{unknown, "line 2, column 2: character '?' is not in the legend"},
                        Case{picture, "cannot be read as an image"}, Case{missing, "no such file"}}) {
    SCOPED_TRACE(c.file.string());
    std::string out, err;
    EXPECT_EQ(RunCheck({c.file.string()}, out, err), 2);
    // rfind from position 0 returns 0 only when the text begins with this prefix, so nothing may
    // be printed ahead of it.
    EXPECT_EQ(err.rfind("crumbtrail-check: " + c.file.string() + ": " + c.said, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(out, "");
  }
  // The missing file was never created, so it is not in the list of files to remove.
  for (const auto& file : {ragged, unknown, picture}) std::filesystem::remove(file);
}

TEST(CheckCommand, BadCommandLineOrMissingFolderExitsWithTwo) {
  std::string out, err;
  EXPECT_EQ(RunCheck({"--frobnicate"}, out, err), 2);
  EXPECT_EQ(err, "crumbtrail-check: unknown option --frobnicate\n");
  // The option is known, but the folder that should follow it is not given.
  EXPECT_EQ(RunCheck({"--assets"}, out, err), 2);
  EXPECT_EQ(RunCheck({"--assets", "/nonexistent/crumbtrail"}, out, err), 2);
  EXPECT_NE(err.find("cannot read the maps folder"), std::string::npos) << err;
}

TEST(CheckCommand, GapInTheShippedLevelNumbersIsAnError) {
  const auto assets = leveltest::ScratchPath("gap");
  // A folder left over from an earlier process with the same id could hold maps that fill the gap.
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets / "Maps");
  std::filesystem::copy_file(leveltest::LevelSourcesDir() / "legend.json", assets / "Maps" / "legend.json");
  TestGrid().Image().SavePng(assets / "Maps" / "1.png");
  TestGrid().Image().SavePng(assets / "Maps" / "3.png");
  std::string out, err;
  EXPECT_EQ(RunCheck({"--assets", assets.string()}, out, err), 1);
  EXPECT_NE(out.find("error: no map for level 2\n"), std::string::npos) << out;
  // The gap counts as an error but not as a map, so there are two maps checked and one error.
  EXPECT_NE(out.find("2 map(s) checked, 1 error(s)"), std::string::npos) << out;
  std::filesystem::remove_all(assets);
}

TEST(CheckCommand, UnreadableLegendIsAnErrorOfTheLegendFile) {
  std::string out, err;
  // A legend that cannot be read is listed as a problem on the normal output with exit code 1,
  // unlike an unreadable map, which ends with 2.
  EXPECT_EQ(RunCheck({"--legend", "/nonexistent/legend.json"}, out, err), 1);
  EXPECT_NE(out.find("/nonexistent/legend.json: error: /nonexistent/legend.json: cannot be read"), std::string::npos) << out;
}

TEST(MapCheck, ACatNeedsRoomToTurnAndSniffAndMustNotStartInSightOfTheMouse) {
  struct Case {
    const char* what;
    std::function<void(TestGrid&)> place;
    std::string place_;
    std::string expected; // empty: no cat problem
  };
  // The wall in the second case touches the cat only diagonally, at (11, 13), and still takes its
  // room to turn. The cupboard leaves 3 x 3 open tiles around the cat, enough to turn but not to
  // sniff. In the last case, the wall at x = 5 stands between the cat at x = 7 and the player at x
  // = 3 and hides it.
  const std::vector<Case> cases = {
      {"a cat in open floor far from the start", [](TestGrid& g) { g.Set(10, 12, 'A'); }, "(10, 12)", ""},
      {"a cat against a wall", [](TestGrid& g) { g.Set(10, 12, 'A').Set(11, 13, '#'); }, "(10, 12)", "no room to turn"},
      {"a cat in a cupboard", [](TestGrid& g) {
         g.Fill(8, 10, 12, 14, '#').Fill(9, 11, 11, 13, '.').Set(10, 12, 'B');
       }, "(10, 12)", "no room to sniff"},
      {"a cat next to the start", [](TestGrid& g) { g.Set(6, 4, 'A'); }, "(6, 4)", "within sight of the mouse's start"},
      {"a cat near the start behind a wall", [](TestGrid& g) { g.Set(7, 4, 'A').Fill(5, 1, 5, 6, '#'); }, "(7, 4)", ""},
  };
  for (const auto& c : cases) {
    TestGrid grid;
    c.place(grid);
    const auto problems = CheckGrid(grid);
    if (c.expected.empty()) {
      // Only problems that mention a cat count against these cases, since the list is not required
      // to be empty.
      for (const auto& p : problems) EXPECT_EQ(p.text.find("cat"), std::string::npos) << c.what << ": " << p.Format();
    } else {
      EXPECT_TRUE(HasProblem(problems, Severity::Error, c.place_, c.expected)) << c.what << ", got:\n" << Lines(problems);
    }
  }
}
