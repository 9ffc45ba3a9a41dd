#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kLoadedWhenNeeded[] = {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_mixer-2.0.so.0",
                                         "libSDL2_ttf-2.0.so.0"};

// The libraries the program loaded in one run, as the dynamic loader tells them (LD_DEBUG=files):
// those it was linked with and those it opened while it ran.
class LibraryLoadingTest : public ::testing::Test {
protected:
  void SetUp() override {
    scratch = fs::temp_directory_path() / ("crumbtrail-libraries-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
  }
  void TearDown() override { fs::remove_all(scratch); }

  // The loader's lines of a run that exits 0.
  std::string LoaderReport(const std::string& arguments) const {
    fs::path report = scratch / "loader.txt";
    std::string command = "LD_DEBUG=files timeout 120 " + std::string(CRUMBTRAIL_BINARY_DIR) +
                          "/app/crumbtrail --log-level none --data-dir \"" + (scratch / "data").string() + "\" " +
                          arguments + " >/dev/null 2>\"" + report.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static bool Loaded(const std::string& report, const std::string& soname) {
    return report.find("file=" + soname + " ") != std::string::npos;
  }

  fs::path scratch;
};

TEST_F(LibraryLoadingTest, AHeadlessLevelLoadsNoWindowPictureSoundOrTextLibrary) {
  std::string report = LoaderReport("--headless --level 1 --frames 30");
  ASSERT_TRUE(Loaded(report, "libbox2d.so.2")) << "the loader's report is not what this test reads:\n" << report;
  for (const char* soname : kLoadedWhenNeeded) EXPECT_FALSE(Loaded(report, soname)) << soname;
}

TEST_F(LibraryLoadingTest, AHeadlessScreenshotLoadsSdlWithThePictureAndTextLibrariesButNoSound) {
  fs::path picture = scratch / "shot.png";
  std::string report = LoaderReport("--headless --level 1 --frames 2 --screenshot \"" + picture.string() + "\"");
  EXPECT_TRUE(fs::file_size(picture) > 0);
  EXPECT_TRUE(Loaded(report, "libSDL2-2.0.so.0"));
  EXPECT_TRUE(Loaded(report, "libSDL2_image-2.0.so.0"));
  EXPECT_TRUE(Loaded(report, "libSDL2_ttf-2.0.so.0"));
  EXPECT_FALSE(Loaded(report, "libSDL2_mixer-2.0.so.0"));
}

} // namespace
