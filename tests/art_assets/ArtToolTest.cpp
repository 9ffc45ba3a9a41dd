// The art tool meets broken sources with one clear line naming the file and the fault, and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ArtScratch.h"

namespace {

namespace fs = std::filesystem;

// The single theme and the one common token "outline" are what the good part below draws on, so a
// failure in a case comes from the source that case adds and not from this palette.
const char* kPalettes = R"({"common": {"outline": "#3a2624"}, "themes": [{"floor": "#ffffff"}]})";
const char* kGoodPart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="${outline}"/></svg>)";

struct BrokenSource {
  const char* fault;
  // Its last path component must also appear in the error line, as the test searches the output
  // for that name.
  const char* file;      // relative to the art folder
  const char* contents;
  const char* expected;  // part of the one error line
};

// Each parameter puts one faulty file into an art folder that is otherwise complete. The fixture
// is built anew for each case, so no fault carries over to the next.
class ArtToolRejects : public ::testing::TestWithParam<BrokenSource> {
 protected:
  // The good sources go in first, because the test body then adds its broken file beside them.
  // Dot.svg is the 8-pixel-wide picture that the slice case refers to.
  void SetUp() override {
    scratch_.Write("Art/palettes.json", kPalettes);
    scratch_.Write("Art/Things/parts/dot.svg", kGoodPart);
    scratch_.Write("Art/Things/Dot.svg", kGoodPart);
  }
  ArtScratch scratch_;
};

TEST_P(ArtToolRejects, ABrokenSourceWithOneLineNamingIt) {
  const BrokenSource& c = GetParam();
  scratch_.Write(std::string("Art/") + c.file, c.contents);
  std::string output;
  // The picture asked for is "Broken" in every case, even where the faulty file is Dot.slice.json,
  // so that case also expects a fault outside the requested picture to stop the run. The output
  // holds standard error too, since Run merges the two streams.
  const int status = scratch_.Run("render \"Sprites/Things/Broken\"", output);
  EXPECT_NE(status, 0) << c.fault;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. It also catches empty output, which the next check would let through: npos equals 0 - 1
  // in unsigned arithmetic.
  EXPECT_EQ(output.rfind("art: ", 0), 0u) << c.fault << ": " << output;
  // The first newline must be the last character, so the message is one terminated line.
  EXPECT_EQ(output.find('\n'), output.size() - 1) << c.fault << ": more than one line: " << output;
  EXPECT_NE(output.find(fs::path(c.file).filename().string()), std::string::npos) << c.fault << ": " << output;
  EXPECT_NE(output.find(c.expected), std::string::npos) << c.fault << ": " << output;
  EXPECT_FALSE(fs::exists(scratch_.Out() / "Sprites" / "Things" / "Broken.png")) << c.fault;
}

// The slice case asks for 6 + 6 = 12 pixels of side borders on a picture 8 wide. Cases are named
// by index because test names may not hold the spaces that the fault texts contain.
INSTANTIATE_TEST_SUITE_P(
    Sources, ArtToolRejects,
    ::testing::Values(
        BrokenSource{"size in units", "Things/Broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="8"/>)",
                     "whole-pixel width"},
        BrokenSource{"colour the palette lacks", "Things/Broken.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect fill="${nope}"/></svg>)",
                     "unknown token ${nope}"},
        BrokenSource{"pose moving a part the rig lacks", "Things/broken.rig.json",
                     R"({"canvas": [8, 8], "parts": [{"name": "dot", "file": "dot.svg"}],
                         "pictures": {"Broken": {"parts": {"tail": {"x": 1}}}}})",
                     "no part named 'tail'"},
        BrokenSource{"rig that is not JSON", "Things/broken.rig.json", R"({"canvas": [8, 8],)", "not valid JSON"},
        BrokenSource{"rig sending its pictures below another folder", "Things/broken.rig.json",
                     R"({"canvas": [8, 8], "folder": "Things/Deeper", "parts": [{"name": "dot", "file": "dot.svg"}],
                         "pictures": {"Broken": {}}})",
                     "must name one Sprites folder"},
        BrokenSource{"slice wider than its picture", "Things/Dot.slice.json",
                     R"({"border": {"left": 6, "top": 1, "right": 6, "bottom": 1}})", "leave no middle"}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

}  // namespace
