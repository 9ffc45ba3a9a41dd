// The art tool meets broken sources with one clear line naming the file and the fault, and fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(__FILE__).parent_path().parent_path().parent_path() / "tools" / "art" / "art_tool.py";

const char* kPalettes = R"({"common": {"outline": "#3a2624"}, "themes": [{"floor": "#ffffff"}]})";
const char* kGoodPart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="${outline}"/></svg>)";

struct BrokenSource {
  const char* fault;
  const char* file;      // relative to the art folder
  const char* contents;
  const char* expected;  // part of the one error line
};

class ArtToolRejects : public ::testing::TestWithParam<BrokenSource> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dir_ = fs::temp_directory_path() / ("crumbtrail_art_" + name);
    fs::remove_all(dir_);
    Write("Art/palettes.json", kPalettes);
    Write("Art/Things/parts/dot.svg", kGoodPart);
    Write("Art/Things/Dot.svg", kGoodPart);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name) << text;
  }

  // Runs the tool; returns its exit status and what it printed.
  int Run(const std::string& args, std::string& output) {
    const std::string command = "python3 \"" + kTool.string() + "\" " + args + " --art \"" + (dir_ / "Art").string() +
                                "\" --out \"" + (dir_ / "out").string() + "\" --svg-dir \"" + (dir_ / "svg").string() + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return pclose(pipe);
  }

  fs::path dir_;
};

TEST_P(ArtToolRejects, ABrokenSourceWithOneLineNamingIt) {
  const BrokenSource& c = GetParam();
  Write(std::string("Art/") + c.file, c.contents);
  std::string output;
  const int status = Run("render \"Sprites/Things/Broken\"", output);
  EXPECT_NE(status, 0) << c.fault;
  EXPECT_EQ(output.rfind("art: ", 0), 0u) << c.fault << ": " << output;
  EXPECT_EQ(output.find('\n'), output.size() - 1) << c.fault << ": more than one line: " << output;
  EXPECT_NE(output.find(fs::path(c.file).filename().string()), std::string::npos) << c.fault << ": " << output;
  EXPECT_NE(output.find(c.expected), std::string::npos) << c.fault << ": " << output;
  EXPECT_FALSE(fs::exists(dir_ / "out" / "Sprites" / "Things" / "Broken.png")) << c.fault;
}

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
        BrokenSource{"slice wider than its picture", "Things/Dot.slice.json",
                     R"({"border": {"left": 6, "top": 1, "right": 6, "bottom": 1}})", "leave no middle"}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

}  // namespace
