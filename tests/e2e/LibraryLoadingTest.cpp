/*
 * Checks which shared libraries the crumbtrail program loads for a given command line, and how it
 * copes when some can't be loaded. The fixture runs the program with an environment setting in
 * front of the command and returns its standard error as text. The tests search that text for the
 * dynamic loader's lines or for the program's own error messages.
 */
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

// The names carry their version suffix because they are compared with the loader's report as text.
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

  // What a run writes to standard error (the log, and the loader's lines when asked for); the run
  // must exit 0.
  std::string ErrorOutput(const std::string& environment, const std::string& arguments) const {
    fs::path report = scratch / "errors.txt";
    // The setting stands before timeout, which passes its environment on to the program. Standard
    // output is dropped, as only the error stream is examined.
    std::string command = environment + " timeout 120 " + std::string(CRUMBTRAIL_BINARY_DIR) + "/app/crumbtrail --data-dir \"" +
                          (scratch / "data").string() + "\" " + arguments + " >/dev/null 2>\"" + report.string() + "\"";
    // An EXPECT is used because the fatal ASSERT forms can't be used in a function that returns a
    // value. After a failure the text is still returned, so the caller's checks run too.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The loader's lines of a run.
  std::string LoaderReport(const std::string& arguments) const {
    // Silencing the program's log leaves its messages out of the text that is searched for the
    // loader's lines.
    return ErrorOutput("LD_DEBUG=files", "--log-level none " + arguments);
  }

  static bool Loaded(const std::string& report, const std::string& soname) {
    // The space after the name makes it match as a whole: "libbox2d.so.2" isn't found in
    // "file=libbox2d.so.2.4 ".
    return report.find("file=" + soname + " ") != std::string::npos;
  }

  fs::path scratch;
};

TEST_F(LibraryLoadingTest, AHeadlessLevelLoadsNoWindowPictureSoundOrTextLibrary) {
  std::string report = LoaderReport("--headless --level 1 --frames 30");
  // Guards the checks below, which look for absent names and would all pass on an empty report or
  // one in another format.
  ASSERT_TRUE(Loaded(report, "libbox2d.so.2")) << "the loader's report is not what this test reads:\n" << report;
  for (const char* soname : kLoadedWhenNeeded) EXPECT_FALSE(Loaded(report, soname)) << soname;
}

TEST_F(LibraryLoadingTest, AHeadlessScreenshotLoadsSdlWithThePictureAndTextLibrariesButNoSound) {
  fs::path picture = scratch / "shot.png";
  std::string report = LoaderReport("--headless --level 1 --frames 2 --screenshot \"" + picture.string() + "\"");
  // For a missing file, file_size throws, which the test framework reports as a failure.
  EXPECT_TRUE(fs::file_size(picture) > 0);
  EXPECT_TRUE(Loaded(report, "libSDL2-2.0.so.0"));
  EXPECT_TRUE(Loaded(report, "libSDL2_image-2.0.so.0"));
  EXPECT_TRUE(Loaded(report, "libSDL2_ttf-2.0.so.0"));
  EXPECT_FALSE(Loaded(report, "libSDL2_mixer-2.0.so.0"));
}

// Counts lines, not occurrences: a line that holds the part twice adds 1.
int LinesWith(const std::string& text, const std::string& part) {
  int lines = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines += line.find(part) != std::string::npos ? 1 : 0;
  return lines;
}

TEST_F(LibraryLoadingTest, ABrokenSoundOrTextLibraryIsOneErrorLineEachAndTheMenuRunsOnSilentAndUnlabelled) {
  // The loader searches LD_LIBRARY_PATH before the system folders, so it meets these text files
  // ahead of any real libraries of the same names.
  fs::create_directories(scratch / "libraries");
  for (const char* soname : {"libSDL2_mixer-2.0.so.0", "libSDL2_ttf-2.0.so.0"})
    std::ofstream(scratch / "libraries" / soname) << "not a library";
  fs::path picture = scratch / "menu.png";
  // There is no --headless here, so the run takes the path that wants sound and text; the 30
  // frames bring it to an end.
  std::string errors = ErrorOutput("LD_LIBRARY_PATH=\"" + (scratch / "libraries").string() + "\"",
                                   "--log-level warning --frames 30 --screenshot \"" + picture.string() + "\"");
  EXPECT_EQ(LinesWith(errors, "[error] Cannot load libSDL2_mixer-2.0.so.0 ("), 1) << errors;
  EXPECT_EQ(LinesWith(errors, "); sound is off"), 2) << "the loader's line and the sound's own:\n" << errors;
  EXPECT_EQ(LinesWith(errors, "[error] Cannot load libSDL2_ttf-2.0.so.0 ("), 1) << errors;
  EXPECT_TRUE(fs::file_size(picture) > 0) << "the menu is still drawn";
}

} // namespace
