/*
 * Installs the built game once into a temporary prefix, then examines the result from outside
 * through the file system and shell commands. The tests share that one installed tree, so a test
 * that alters it has to put it back. They go from the list of installed files, through a real run
 * of the program, to the desktop validators and a Debian package built from the same build tree.
 * Checks that need a tool the machine lacks are skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// The game installed into a fresh prefix (cmake --install) runs from there: the program finds its
// resources beside itself, with no source or build tree to fall back on, and the desktop files it
// brings pass the desktop's own checks when those tools are on the machine.
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HaveProgram(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

class InstallTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's prefix.
    prefix = fs::temp_directory_path() / ("crumbtrail-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    // The log lies beside the prefix, not in it: the shell opens the log before cmake starts, when
    // the prefix has just been removed.
    std::string command = std::string(CRUMBTRAIL_CMAKE_COMMAND) + " --install \"" + CRUMBTRAIL_BINARY_DIR +
                          "\" --prefix \"" + prefix.string() + "\" >\"" + prefix.string() + ".log\" 2>&1";
    installed = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(prefix);
    fs::remove(prefix.string() + ".log");
  }
  // A fatal failure here keeps the test body from running, so a broken install shows up as the
  // install log instead of a string of missing files.
  void SetUp() override { ASSERT_TRUE(installed) << ReadText(prefix.string() + ".log"); }

  // Runs a command from a folder that is neither the source nor the build tree.
  static int Run(const std::string& command, std::string& output) {
    // Each call overwrites this file, so output holds the latest command's text only. The status
    // is the raw value from std::system; callers compare it with 0 and nothing else.
    fs::path out = prefix / "run.txt";
    int status = std::system(("cd \"" + prefix.string() + "\" && " + command + " >\"" + out.string() + "\" 2>&1").c_str());
    output = ReadText(out);
    return status;
  }

  static inline fs::path prefix;
  static inline bool installed = false;
};

TEST_F(InstallTest, EveryFileLandsInItsStandardPlace) {
  const char* files[] = {
      "games/crumbtrail",
      "share/crumbtrail/Scenes/1.json",                         // from the sources
      "share/crumbtrail/Sprites/UI/Game Icon.png",              // made at build time
      "share/crumbtrail/Maps/1.png",
      "share/applications/org.crumbtrail.Crumbtrail.desktop",
      "share/metainfo/org.crumbtrail.Crumbtrail.metainfo.xml",
      "share/icons/hicolor/16x16/apps/org.crumbtrail.Crumbtrail.png",
      "share/icons/hicolor/48x48/apps/org.crumbtrail.Crumbtrail.png",
      "share/icons/hicolor/256x256/apps/org.crumbtrail.Crumbtrail.png",
      "share/icons/hicolor/512x512/apps/org.crumbtrail.Crumbtrail.png",
      "share/icons/hicolor/scalable/apps/org.crumbtrail.Crumbtrail.svg",
      "share/man/man6/crumbtrail.6.gz",
  };
  for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
}

TEST_F(InstallTest, TheInstalledProgramPlaysALevelFromItsOwnResources) {
  std::string output;
  // Lies inside the prefix, so whatever the program writes there goes away with it at teardown.
  fs::path data = prefix / "data";
  std::string run = "\"" + (prefix / "games/crumbtrail").string() + "\" --headless --level 1 --autoplay --seconds 90 --fixed-dt 0.0166667 --log-level none --data-dir \"" + data.string() + "\"";
  ASSERT_EQ(Run(run, output), 0) << output;
  // Matched letter for letter, so this spelling has to stay in step with what the program prints.
  EXPECT_NE(output.find("result: level=1 status=Succeded"), std::string::npos) << output;

  // Proof that nothing came from the build or source tree: without the installed scenes it cannot start.
  fs::rename(prefix / "share/crumbtrail/Scenes", prefix / "share/crumbtrail/Scenes.away");
  int status = Run(run, output);
  // Put back before anything is checked, because the other tests use the same tree.
  fs::rename(prefix / "share/crumbtrail/Scenes.away", prefix / "share/crumbtrail/Scenes");
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("scene not found"), std::string::npos) << output;
}

TEST_F(InstallTest, TheDesktopEntryAndTheAppStreamDescriptionPassTheirValidators) {
  std::string output;
  if (HaveProgram("desktop-file-validate")) {
    EXPECT_EQ(Run("desktop-file-validate share/applications/org.crumbtrail.Crumbtrail.desktop", output), 0) << output;
    EXPECT_EQ(output, "") << "no warnings either";
  }
  if (HaveProgram("appstreamcli")) {
    EXPECT_EQ(Run("appstreamcli validate --no-net share/metainfo/org.crumbtrail.Crumbtrail.metainfo.xml", output), 0) << output;
  }
  // The skip comes last so that whichever tool is present has already done its check.
  if (!HaveProgram("desktop-file-validate") || !HaveProgram("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (Debian: desktop-file-utils, appstream)";
}

TEST_F(InstallTest, ThePackageDependsOnTheLibrariesTheProgramUsesAndLintianFindsNoError) {
  if (!HaveProgram("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-shlibdeps is not installed (Debian: dpkg-dev)";
  std::string output;
  fs::path out = prefix / "package";
  // Taken from the folder of the cmake that did the install, not from the PATH, so the two belong
  // together.
  std::string cpack = fs::path(CRUMBTRAIL_CMAKE_COMMAND).parent_path() / "cpack";
  ASSERT_EQ(Run("\"" + cpack + "\" -G DEB --config \"" + CRUMBTRAIL_BINARY_DIR + "/CPackConfig.cmake\" -B \"" + out.string() + "\"", output), 0) << output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << output;
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(deb.filename().string().rfind("crumbtrail_", 0), 0u) << deb;
  ASSERT_EQ(Run("dpkg-deb --field \"" + deb.string() + "\" Depends", output), 0) << output;
  for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libbox2d2", "libstdc++6"})
    EXPECT_NE(output.find(library), std::string::npos) << library << " missing from: " << output;
  ASSERT_EQ(Run("dpkg-deb --contents \"" + deb.string() + "\"", output), 0) << output;
  // Package paths begin with ./usr, whereas the installed tree above has games and share directly
  // under its prefix.
  for (const char* file : {"./usr/games/crumbtrail", "./usr/share/crumbtrail/Scenes/1.json", "./usr/share/doc/crumbtrail/copyright",
                           "./usr/share/man/man6/crumbtrail.6.gz", "./usr/share/applications/org.crumbtrail.Crumbtrail.desktop"})
    EXPECT_NE(output.find(file), std::string::npos) << file;
  if (!HaveProgram("lintian")) GTEST_SKIP() << "lintian is not installed";
  // The exit status is ignored on purpose; the printed lines decide.
  Run("lintian --no-tag-display-limit \"" + deb.string() + "\"", output);
  // An error line starts with "E: ". This finds one after a line break, and the next check covers
  // the first line, which has no break before it.
  EXPECT_EQ(output.find("\nE: "), std::string::npos) << output;
  EXPECT_NE(output.rfind("E: ", 0), 0u) << output;
}

} // namespace
