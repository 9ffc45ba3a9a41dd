/*
 * Checks how command-line arguments for drawing become program options. The table feeds argument
 * lists to the parser and compares its verdict and its exact error text. A separate test then
 * reads the parsed values back from one options object that is used for several parses in a row.
 */
#include <gtest/gtest.h>

#include "engine/platform/ProgramOptions.h"

namespace {

struct OptionCase {
  std::vector<std::string> args;
  const char* error; // empty when accepted
  // GoogleTest prints the case with this when it fails, so the message shows the arguments.
  friend std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    for (const auto& a : c.args) out << a << " ";
    return out;
  }
};

class RenderOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RenderOptionsTest, DrawingOptionsAreCheckedStrictly) {
  eng::ProgramOptions options;
  std::string error;
  bool ok = eng::ProgramOptions::Parse(GetParam().args, options, error);
  // The verdict and the text must agree: an accepted list leaves the error empty.
  EXPECT_EQ(ok, std::string(GetParam().error).empty());
  EXPECT_EQ(error, GetParam().error);
}

// Both "--window 720x1280" and the joined "--window=1x1" are accepted. The cases also mark the
// limits: a side of 1 passes and 0 does not, a tap at 0,0@0 passes, and a negative coordinate or a
// time of nan does not.
INSTANTIATE_TEST_SUITE_P(
    Options, RenderOptionsTest,
    ::testing::Values(OptionCase{{"--window", "720x1280"}, ""}, OptionCase{{"--window=1x1"}, ""},
                      OptionCase{{"--window", "720"}, "--window takes a size WxH such as 540x960, not \"720\""},
                      OptionCase{{"--window", "0x10"}, "--window takes a size WxH such as 540x960, not \"0x10\""},
                      OptionCase{{"--window", "20x-3"}, "--window takes a size WxH such as 540x960, not \"20x-3\""},
                      OptionCase{{"--renderer", "gl"}, "--renderer takes software or accelerated, not \"gl\""},
                      OptionCase{{"--screenshot"}, "--screenshot needs a value"},
                      OptionCase{{"--tap", "270,480@1.5"}, ""}, OptionCase{{"--tap=0,0@0"}, ""},
                      OptionCase{{"--tap", "270@1"}, "--tap takes a window point and a time X,Y@S such as 270,480@1.5, not \"270@1\""},
                      OptionCase{{"--tap", "1,2"}, "--tap takes a window point and a time X,Y@S such as 270,480@1.5, not \"1,2\""},
                      OptionCase{{"--tap", "1,-2@3"}, "--tap takes a window point and a time X,Y@S such as 270,480@1.5, not \"1,-2@3\""},
                      OptionCase{{"--tap", "1,2@nan"}, "--tap takes a window point and a time X,Y@S such as 270,480@1.5, not \"1,2@nan\""},
                      OptionCase{{"--scene", "RenderDemo", "--renderer", "software"}, ""}));

TEST(RenderOptions, ValuesReachTheOptions) {
  eng::ProgramOptions o;
  std::string error;
  ASSERT_TRUE(eng::ProgramOptions::Parse({"--window", "300x400", "--screenshot", "a.png", "--renderer", "software", "--scene", "X"}, o, error));
  EXPECT_EQ(o.windowWidth, 300);
  EXPECT_EQ(o.windowHeight, 400);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_TRUE(o.softwareRenderer);
  EXPECT_EQ(o.scene, "X");
  // A repeated --tap adds to the list in the order given, so index 1 is the second tap.
  ASSERT_TRUE(eng::ProgramOptions::Parse({"--tap", "10,20@1", "--tap", "30.5,40@2.25"}, o, error));
  ASSERT_EQ(o.taps.size(), 2u);
  EXPECT_FLOAT_EQ(o.taps[1].x, 30.5f);
  EXPECT_FLOAT_EQ(o.taps[1].y, 40.0f);
  EXPECT_DOUBLE_EQ(o.taps[1].atSeconds, 2.25);
  // The first parse set 300 x 400 and a screenshot on this same object. An empty list gives the
  // defaults again, so values of earlier parses do not linger.
  ASSERT_TRUE(eng::ProgramOptions::Parse({}, o, error));
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_FALSE(o.screenshot);
}

} // namespace
