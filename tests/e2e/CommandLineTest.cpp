/*
 * Runs the built crumbtrail program as a child process and judges it only from outside: by exit
 * code, standard output, the lines on standard error and the files it leaves in its data folder.
 * Each test prepares files in its own scratch folder, hands a command line to the fixture's Run
 * and compares what comes back. A refused command line is expected to give exit code 2 and a
 * single error line. An accepted one exits 0, and the tests then look at its result line, its log
 * or its saved files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means that no normal exit was seen, so it can't be mistaken for a status the
// program chose. The texts are copies, so they stay valid when a later run overwrites the files
// they came from.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
  std::vector<std::string> errorLines;
};

// A file that is missing or can't be opened reads as an empty string, not as an error, so a failed
// search in the result may also mean that the file was never written.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The id of a process that has come and gone: what a run killed while saving leaves in a name.
pid_t EndedProcess() {
  pid_t child = ::fork();
  // The child leaves with _exit so that it neither runs the test program's exit handlers nor
  // flushes the output buffers it inherited, which would print their content twice.
  if (child == 0) ::_exit(0);
  // Until it is waited for, an ended child remains as a zombie and its id still counts as
  // existing. A failed fork skips this and returns -1, which is why callers assert that the id is
  // above 0.
  if (child > 0) ::waitpid(child, nullptr, 0);
  return child;
}

// A scratch folder per test, so a run's files never meet another's.
class CommandLineTest : public ::testing::Test {
protected:
  // The process id keeps test programs running side by side apart, and the test name does the same
  // for tests within one. Ids get reused, so leftovers under the same name are cleared first. The
  // data folder is made here because several tests put files in it before the program starts.
  void SetUp() override {
    scratch = fs::temp_directory_path() /
              ("crumbtrail-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
  }
  void TearDown() override { fs::remove_all(scratch); }

  // The arguments go into a shell command as they are, so a caller must put quotes around any path
  // that may hold a space. Both output streams go to files in the scratch folder, which each call
  // overwrites.
  ProgramRun Run(const std::string& arguments) const {
    // When the 120 seconds are over, timeout ends the program and exits with 124, which fails a
    // test expecting 0 or 2.
    std::string command = "timeout 120 " + std::string(CRUMBTRAIL_BINARY_DIR) + "/app/crumbtrail " + arguments + " >\"" +
                          (scratch / "out.txt").string() + "\" 2>\"" + (scratch / "err.txt").string() + "\"";
    ProgramRun run;
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself: an exit with 2 has to be
    // unpacked by WEXITSTATUS. If the shell was killed or could not be started, the result is -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadText(scratch / "out.txt");
    std::istringstream errors(ReadText(scratch / "err.txt"));
    // The newline that ends the last line adds no entry, but a blank line between others does, so
    // the tests that expect exactly one error line also rule out blank ones.
    for (std::string line; std::getline(errors, line);) run.errorLines.push_back(line);
    return run;
  }

  fs::path scratch;
};

TEST_F(CommandLineTest, EachBadOptionOrUnusableFolderIsOneLineAndExitCodeTwo) {
  // This folder exists and is readable but holds no scenes, so it gets past the check that
  // /nonexistent fails and is refused for the missing first scene instead.
  fs::create_directories(scratch / "empty assets");
  std::string aFile = (scratch / "a file").string();
  std::ofstream(aFile) << "not a folder";
  // The second field is only a part of the expected line, so any prefix or path around it is left
  // open.
  struct Case {
    std::string arguments;
    std::string said;
  };
  for (const Case& c : {Case{"--level abc", "--level takes a level number"},
                        Case{"--frames -1", "--frames takes a whole number"}, Case{"--level", "--level needs a value"},
                        Case{"--bogus", "unknown option \"--bogus\""},
                        Case{"--data-dir /proc/nope", "cannot create the data folder /proc/nope"},
                        Case{"--data-dir \"" + aFile + "\"", "cannot create the data folder " + aFile + ": Not a directory"},
                        Case{"--assets /nonexistent", "\"/nonexistent\" is not a readable folder"},
                        Case{"--assets \"" + (scratch / "empty assets").string() + "\"", "Scenes/1.json: scene not found in"},
                        Case{"--scene nope", "Scenes/nope.json: scene not found"},
                        // A frame length that is 0 as a float, and built-in play that nothing would end.
                        Case{"--fixed-dt 1e-50", "--fixed-dt takes a frame length in seconds (0.0001 to 1)"},
                        Case{"--autoplay", "--autoplay plays a level: give it --level N"},
                        Case{"--autoplay --level 0", "--autoplay plays a level: give it --level N"},
                        Case{"--autoplay --level 999", "--autoplay: there is no level 999"}}) {
    SCOPED_TRACE(c.arguments);
    // A case that brings its own --data-dir gets no second one; the others are pointed at the
    // scratch folder. So "--level abc" runs with the scratch data folder, while "--data-dir
    // /proc/nope" is passed on alone.
    std::string dataDir = c.arguments.find("--data-dir") == std::string::npos ? " --data-dir \"" + (scratch / "data").string() + "\"" : "";
    // The case comes last on the line because a bare "--level" must have nothing after it, or the
    // next word would be taken as its value. The two frames keep a run short if it is accepted by
    // mistake.
    ProgramRun run = Run("--headless --frames 2" + dataDir + " " + c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // This has to be an ASSERT, since the next check reads the first entry. A failure here also
    // ends the loop, so the cases after it are not run.
    ASSERT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
    EXPECT_NE(run.errorLines[0].find(c.said), std::string::npos) << run.errorLines[0];
    EXPECT_EQ(run.output, "");
  }
}

TEST_F(CommandLineTest, ABrokenSceneFileIsOneLineAndExitCodeTwoAlsoWithTheLogSilenced) {
  fs::path assets = scratch / "assets";
  fs::create_directories(assets / "Settings");
  fs::create_directories(assets / "Scenes");
  // The assets folder gets real physics settings, so that the component type "Nope" in the scene
  // is what the program stumbles over.
  fs::copy_file(fs::path(CRUMBTRAIL_SOURCE_RESOURCES) / "Settings/physics.json", assets / "Settings/physics.json");
  std::ofstream(assets / "Scenes/1.json") << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
  // With the log at "info" the error must not show up twice, and with "none" it must still be
  // shown.
  for (const char* logLevel : {"info", "none"}) {
    SCOPED_TRACE(logLevel);
    ProgramRun run = Run(std::string("--headless --frames 2 --log-level ") + logLevel + " --assets \"" + assets.string() +
                         "\" --data-dir \"" + (scratch / "data").string() + "\"");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
    EXPECT_NE(run.errorLines[0].find("Scenes/1.json: A.components[0]: unknown component \"Nope\""), std::string::npos);
  }
}

TEST_F(CommandLineTest, FifosInPlaceOfTheDataFolderFilesDoNotHangTheStart) {
  // Reading any of them would wait for a writer that never comes; the run is bounded by timeout so
  // a hang fails the test instead of stalling the suite.
  fs::path data = scratch / "data";
  // Mode 0600 lets the program open the pipes for reading and writing, so they are not turned down
  // for lack of permission.
  for (const char* name : {"GameData.dat", "platform.json", "remote_config.json"})
    ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
  ProgramRun run = Run("--headless --level 1 --frames 10 --fixed-dt 0.02 --data-dir \"" + data.string() + "\"");
  EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(run.errorLines);
  // Searching backwards from position 0 can match only at the very start, so this tests what the
  // output begins with.
  EXPECT_EQ(run.output.rfind("result: level=1 status=Play ", 0), 0u) << run.output;
}

TEST_F(CommandLineTest, AStartRemovesTheUnfinishedSavesOfRunsThatAreGone) {
  // A run killed between writing its temporary save and the rename leaves it behind; one whose
  // writer still runs (another game on the same folder) is left alone.
  fs::path data = scratch / "data";
  pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  fs::path abandoned = data / ("GameData.dat.tmp-" + std::to_string(child));
  // The test's own process id stands for a live writer, since this process is sure to be running
  // for as long as the program does.
  fs::path live = data / ("GameData.dat.tmp-" + std::to_string(::getpid()));
  // The name contains ".tmp-" but doesn't belong to a save, so a clean-up that matched too broadly
  // would be caught here.
  fs::path unrelated = data / "notes.tmp-x";
  for (const fs::path& file : {abandoned, live, unrelated}) std::ofstream(file) << "half a save";
  ProgramRun run = Run("--headless --level 1 --frames 2 --fixed-dt 0.02 --data-dir \"" + data.string() + "\"");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_NE(ReadText(data / "crumbtrail.log").find("Removed " + abandoned.filename().string() + ", the unfinished save"),
            std::string::npos);
}

TEST_F(CommandLineTest, ARefusedCommandLineIsOneLineAndLeavesTheDataFolderAlone) {
  fs::path data = scratch / "data";
  pid_t child = EndedProcess();
  ASSERT_GT(child, 0);
  fs::path abandoned = data / ("GameData.dat.tmp-" + std::to_string(child));
  std::ofstream(abandoned) << "half a save";
  // The folder itself is fine and the fault lies in the scene name. The abandoned save, which a
  // successful start would remove, must therefore survive.
  ProgramRun run = Run("--headless --frames 2 --scene nope --data-dir \"" + data.string() + "\"");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
  EXPECT_TRUE(fs::exists(abandoned));
}

TEST_F(CommandLineTest, DamagedFilesInTheDataFolderNeverStopAHeadlessRun) {
  fs::path data = scratch / "data";
  // The fixed seed yields the same 4096 bytes on each run, so a failure can be repeated.
  std::mt19937 bytes(7);
  std::ofstream save(data / "GameData.dat", std::ios::binary);
  for (int i = 0; i < 4096; ++i) save.put(static_cast<char>(bytes() & 0xFF));
  // The save must be closed before the program starts, or part of it could still sit in the
  // stream's buffer. The two files below are temporaries that close at the end of their statement.
  save.close();
  std::ofstream(data / "platform.json") << "{\"offline\": tru";
  std::ofstream(data / "remote_config.json") << "[1, 2";

  ProgramRun run = Run("--headless --level 1 --frames 10 --fixed-dt 0.02 --data-dir \"" + data.string() + "\"");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.rfind("result: level=1 status=Play ", 0), 0u) << run.output;
  // Counts the error lines that begin with the given text; each comparison adds 0 or 1. The checks
  // below want exactly 1, so both silence and a repeated message fail.
  auto warned = [&](const std::string& start) {
    int count = 0;
    for (auto& line : run.errorLines) count += line.rfind(start, 0) == 0;
    return count;
  };
  EXPECT_EQ(warned("[warning] Platform settings: "), 1);
  EXPECT_EQ(warned("[warning] Remote configuration fetch failed: "), 1);
  EXPECT_EQ(warned("[info] Data was not read from the disk"), 1);
}

TEST_F(CommandLineTest, EachRunOfTheGameReplacesTheRemindersOfTheRunBefore) {
  fs::path data = scratch / "data";
  const std::string options = "--headless --level 0 --frames 3 --fixed-dt 0.02 --data-dir \"" + data.string() + "\"";
  ASSERT_EQ(Run(options).exitCode, 0);
  ASSERT_EQ(Run(options).exitCode, 0);
  nlohmann::json reminders = nlohmann::json::parse(ReadText(data / "notifications.json"));
  // Two runs into the same folder would leave six entries if the second added to the first.
  ASSERT_EQ(reminders["scheduled"].size(), 3u);
  // The first run's reminders used up three ids, so the second run's begin at 4.
  EXPECT_EQ(reminders["scheduled"][0]["id"], 4) << "the first run's three are gone";
  EXPECT_EQ(reminders["channels"][0]["id"], "channel_01");
}

} // namespace

namespace {

// The start menu's levels button sits at 395,695 of the default 540 x 960 window; a level button's
// number reaches the log when it is pressed.
TEST_F(CommandLineTest, ScriptedTapsPressTheButtonsUnderThemInTurn) {
  // With frames of 0.0166667 seconds, 2.5 seconds are about 150 frames, and the taps fall near
  // frames 60 and 108. The second needs the levels menu that the first one opens.
  ProgramRun run = Run("--headless --level 0 --fixed-dt 0.0166667 --seconds 2.5 --tap 395,695@1 --tap 130,215@1.8 --data-dir \"" +
                       (scratch / "data").string() + "\"");
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadText(scratch / "data" / "crumbtrail.log");
  const size_t menu = log.find("pressed button name = Button Open Levels Menu");
  const size_t level = log.find("pressed button name = Level Icon 1");
  EXPECT_NE(menu, std::string::npos) << log;
  EXPECT_NE(level, std::string::npos) << log;
  // A missing entry is npos, the largest size_t, so this check alone would pass if the level
  // button had never been pressed; the two checks above rule that out.
  EXPECT_LT(menu, level);
}

// Start-up is timed from the log: one line, when the first frame has been made, says what it showed
// and how long after the start that was.
TEST_F(CommandLineTest, TheLogTellsOnceHowLongAfterTheStartTheFirstFrameCame) {
  struct Case {
    std::string arguments;
    std::string shown;
  };
  for (const Case& c : {Case{"--frames 3", "menu"}, Case{"--level 4 --frames 3", "level 4"}}) {
    SCOPED_TRACE(c.arguments);
    // Each case starts without a log, so the line counted below can only come from its own run.
    // Removing a file that isn't there is no error.
    fs::remove(scratch / "data" / "crumbtrail.log");
    ProgramRun run = Run("--headless --fixed-dt 0.0166667 " + c.arguments + " --data-dir \"" + (scratch / "data").string() + "\"");
    EXPECT_EQ(run.exitCode, 0);
    const std::string log = ReadText(scratch / "data" / "crumbtrail.log");
    // The first group takes what was shown, which may contain spaces and digits: "First level 4
    // frame 12 ms after start" gives "level 4".
    const std::regex line("First ([a-z0-9 ]+) frame ([0-9]+) ms after start");
    auto lines = std::distance(std::sregex_iterator(log.begin(), log.end(), line), std::sregex_iterator());
    EXPECT_EQ(lines, 1) << log;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, line)) << log;
    EXPECT_EQ(found[1].str(), c.shown);
  }
}

} // namespace

namespace {

// A small level as a designer writes it: limit walls around, the finish in a niche of the top
// wall, the mouse at the bottom left and a cheese across the room.
constexpr const char* kDesignersLevel =
    "XXXXXXXXXXXXXXXX\n"
    "X######F#######X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..............X\n"
    "X..P.......c...X\n"
    "X..............X\n"
    "XXXXXXXXXXXXXXXX\n";

TEST_F(CommandLineTest, ADesignersLevelSourceOrMapImageIsPlayedInTheSlotOfTheLevelNamed) {
  std::ofstream(scratch / "room.txt") << kDesignersLevel;
  // The copy's name has a space in it, so the quoting and the log line are tried with such a path
  // as well.
  fs::copy_file(fs::path(CRUMBTRAIL_BINARY_DIR) / "assets" / "Maps" / "1.png", scratch / "first level.png");
  struct Case {
    std::string map;
    int slot;
  };
  for (const Case& c : {Case{"room.txt", 3}, Case{"first level.png", 2}}) {
    SCOPED_TRACE(c.map);
    // Removes the whole data folder, so that nothing saved by the first map's run reaches the
    // second and the program has to create the folder itself.
    fs::remove_all(scratch / "data");
    // The 400 seconds are game time, about 24000 frames, and bound a level that autoplay fails to
    // finish; the real time is still limited by Run.
    ProgramRun run = Run("--headless --autoplay --map \"" + (scratch / c.map).string() + "\" --level " +
                         std::to_string(c.slot) + " --fixed-dt 0.0166667 --seconds 400 --data-dir \"" +
                         (scratch / "data").string() + "\"");
    EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(run.errorLines);
    EXPECT_EQ(run.output.rfind("result: level=" + std::to_string(c.slot) + " status=Succeded ", 0), 0u) << run.output;
    const std::string log = ReadText(scratch / "data" / "crumbtrail.log");
    EXPECT_NE(log.find("Playing " + (scratch / c.map).string() + " as level " + std::to_string(c.slot)), std::string::npos);
    EXPECT_NE(log.find("Generating Scene for Level = " + std::to_string(c.slot)), std::string::npos);
  }
}

TEST_F(CommandLineTest, AMapThatIsMissingBrokenOrUnplayableIsOneLineAndExitCodeTwo) {
  std::ofstream(scratch / "ragged.txt") << "XXXX\nX.\nXXXX\n";
  std::ofstream(scratch / "photo.png") << "not a picture";
  std::string noFinish = kDesignersLevel;
  // Each row is 16 characters and a newline, 17 in all, so 17 + 7 is column 7 of the second row,
  // where the F stands. Changing the width of the level moves this index.
  noFinish[17 + 7] = '#';
  std::ofstream(scratch / "no finish.txt") << noFinish;
  std::ofstream(scratch / "room.txt") << kDesignersLevel;
  struct Case {
    std::string arguments;
    std::string said;
  };
  const auto quoted = [&](const char* name) { return "\"" + (scratch / name).string() + "\""; };
  // The first four cases give no level, yet the line must name the fault in the map. The two with
  // room.txt use a sound map, so only the level number can be refused.
  for (const Case& c : {Case{"--map " + quoted("nowhere.txt"), "nowhere.txt: no such file"},
                        Case{"--map " + quoted("ragged.txt"), "ragged.txt: line 2 is 2 characters wide, the first line 4"},
                        Case{"--map " + quoted("photo.png"), "photo.png: cannot be read as an image"},
                        Case{"--map " + quoted("no finish.txt"), "no finish.txt: no finish"},
                        Case{"--map " + quoted("room.txt") + " --level 0", "--map plays a level: give it --level N"},
                        Case{"--map " + quoted("room.txt") + " --level 999", "there is no level 999"},
                        Case{"--map", "--map needs a value"}}) {
    SCOPED_TRACE(c.arguments);
    ProgramRun run = Run("--headless --autoplay --frames 2 --data-dir \"" + (scratch / "data").string() + "\" " + c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
    EXPECT_NE(run.errorLines[0].find(c.said), std::string::npos) << run.errorLines[0];
    EXPECT_EQ(run.output, "");
  }
}

} // namespace
