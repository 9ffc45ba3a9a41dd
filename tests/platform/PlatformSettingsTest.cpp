/*
 * Checks how desktop settings are read from JSON, overridden by command-line options and written
 * back, and how the remote configuration service uses the file they name. Text or a file goes
 * through Parse or Load into a PlatformSettings value, then ApplyOptions lays a run's choices over
 * it. Warnings are compared word for word through the fixture's log capture, so rewording a
 * message breaks these tests. The current settings, the current remote configuration service and
 * the main thread queue are shared by the whole process, so tests that touch them must run pending
 * notices and put the globals back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/RemoteConfigService.h"

using eng::PlatformSettings;

namespace {

struct PlatformSettingsTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so each starts with its own capture; a test
  // that checks several cases in one body has to clear it between them.
  eng::LogCapture logs;

  // No file is opened here: the second argument is only the name that the expected warnings quote.
  static PlatformSettings Parse(const std::string& text) { return PlatformSettings::Parse(text, "platform.json"); }
  static void ExpectDefaults(const PlatformSettings& s) {
    EXPECT_FALSE(s.offline);
    EXPECT_EQ(s.remoteConfigFile, "remote_config.json");
    EXPECT_FALSE(s.adverts.offline);
    EXPECT_FALSE(s.adverts.loadFailure);
    EXPECT_EQ(s.adverts.showFailure, "");
    EXPECT_FALSE(s.fullScreen);
  }
  // Stream buffer iterators keep whitespace and line ends, so a comparison sees the text exactly
  // as it lies in the file. A file that can't be opened gives an empty string.
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(PlatformSettingsTest, MissingFileMeansTheDefaultsWithoutAWord) {
  // The parent folder is missing as well as the file, and that too must stay silent. A folder
  // standing where the file belongs is a different case and does warn.
  ExpectDefaults(PlatformSettings::Load(std::filesystem::temp_directory_path() / "no-such-crumbtrail-dir" / "platform.json"));
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(PlatformSettingsTest, EveryKeyIsRead) {
  // Every value here differs from its default, so a key that was skipped would show up below.
  auto s = Parse(R"({"offline": true, "remoteConfigFile": "other.json", "fullScreen": true,
                     "adverts": {"offline": true, "loadFailure": true, "showFailure": "NoFill"}})");
  EXPECT_TRUE(s.offline);
  EXPECT_TRUE(s.fullScreen);
  EXPECT_EQ(s.remoteConfigFile, "other.json");
  EXPECT_TRUE(s.adverts.offline);
  EXPECT_TRUE(s.adverts.loadFailure);
  EXPECT_EQ(s.adverts.showFailure, "NoFill");
  EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(PlatformSettingsTest, BrokenFileIsOneWarningAndTheDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // The byte in a syntax error counts from one and, for text that ends too soon, points just past
  // the end: the first case has 15 bytes and reports 16, the empty text reports 1. Valid JSON with
  // an array at the top is refused separately, without a byte.
  for (Case c : {Case{"{\"offline\": tru", "Platform settings: platform.json: syntax error at byte 16; using the defaults"},
                 Case{"[true]", "Platform settings: platform.json: expected an object at the top; using the defaults"},
                 Case{"", "Platform settings: platform.json: syntax error at byte 1; using the defaults"}}) {
    SCOPED_TRACE(c.text);
    logs.Clear();
    ExpectDefaults(Parse(c.text));
    EXPECT_EQ(logs.Texts(), std::vector<std::string>{c.warning});
  }
}

TEST_F(PlatformSettingsTest, WrongTypeOrUnknownKeyIsWarnedAndTheRestIsKept) {
  // Three kinds of mistake in one text: a string and a number where a boolean belongs (1 is not
  // taken for true), and a misspelled key. Each costs only itself, so the good values beside them,
  // even inside the same nested object, must survive.
  auto s = Parse(R"({"offline": "yes", "remoteConfigFile": "rc.json", "adverts": {"loadFailure": 1, "showFailure": "Timeout"},
                     "ofline": true})");
  EXPECT_FALSE(s.offline);
  EXPECT_EQ(s.remoteConfigFile, "rc.json");
  EXPECT_FALSE(s.adverts.loadFailure);
  EXPECT_EQ(s.adverts.showFailure, "Timeout");
  EXPECT_EQ(logs.Texts(), (std::vector<std::string>{
                              "Platform settings: platform.json: \"offline\" must be true or false; using the default",
                              "Platform settings: platform.json adverts: \"loadFailure\" must be true or false; using the default",
                              "Platform settings: platform.json: unknown key \"ofline\" ignored"}));
}

TEST_F(PlatformSettingsTest, FileInTheDataFolderIsReadAndOptionsWinOverIt) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("crumbtrail-platform-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // closed before Load opens the file.
  std::ofstream(dir / "platform.json") << R"({"offline": false, "remoteConfigFile": "file.json"})";
  auto s = PlatformSettings::Load(dir / "platform.json");
  EXPECT_EQ(s.remoteConfigFile, "file.json");

  eng::ProgramOptions options;
  std::string error;
  // Covers both ways of giving a value: as the next argument, and after an equals sign.
  ASSERT_TRUE(eng::ProgramOptions::Parse({"--offline", "--remote-config", "/elsewhere/rc.json", "--adverts-offline",
                                           "--adverts-load-failure", "--adverts-show-failure=Timeout"},
                                          options, error))
      << error;
  // The file said false and file.json, so the values checked next can only come from the options.
  s.ApplyOptions(options);
  EXPECT_TRUE(s.offline);
  EXPECT_EQ(s.RemoteConfigPath(), std::filesystem::path("/elsewhere/rc.json"));
  EXPECT_TRUE(s.adverts.offline);
  EXPECT_TRUE(s.adverts.loadFailure);
  EXPECT_EQ(s.adverts.showFailure, "Timeout");

  // Without options the file's values stand.
  auto untouched = PlatformSettings::Load(dir / "platform.json");
  // Options that were not given must not reset anything. The file name is the telling check, since
  // false is also the default for offline.
  untouched.ApplyOptions(eng::ProgramOptions{});
  EXPECT_FALSE(untouched.offline);
  EXPECT_EQ(untouched.remoteConfigFile, "file.json");
  std::filesystem::remove_all(dir);
}

TEST_F(PlatformSettingsTest, RemoteConfigurationIsReadFromTheFileTheSettingsName) {
  auto file = std::filesystem::temp_directory_path() / ("crumbtrail-rc-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"greeting": "from the named file"})";
  PlatformSettings settings;
  settings.remoteConfigFile = file.string();
  PlatformSettings::SetCurrent(settings);
  // Dropping the current service makes the next Current() call set one up from the settings just
  // installed, so this has to follow the settings' SetCurrent.
  eng::RemoteConfigService::SetCurrent(nullptr);
  eng::RemoteConfigService::Current().FetchConfigs();
  // The value is readable as soon as FetchConfigs returns; only the completion notice waits in the
  // queue.
  EXPECT_EQ(eng::RemoteConfigService::Current().GetString("greeting"), "from the named file");
  eng::MainThreadQueue::RunPending(); // the service's notice must not outlive it
  eng::RemoteConfigService::SetCurrent(nullptr);
  // Puts the defaults back so that later tests in this process don't inherit the temporary file's
  // name.
  PlatformSettings::SetCurrent({});
  std::filesystem::remove(file);
}

TEST_F(PlatformSettingsTest, AFetchNoticeStillQueuedWhenItsServiceIsReplacedIsDropped) {
  auto file = std::filesystem::temp_directory_path() / ("crumbtrail-rc-gone-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"greeting": "hello"})";
  eng::RemoteConfigService::SetCurrent(std::make_unique<eng::DesktopRemoteConfig>(file));
  bool heard = false;
  // The listener writes to a local through a reference, so the queue has to be run before this
  // test returns.
  eng::RemoteConfigService::Current().AddFetchCompleted(this, [&](const auto&) { heard = true; });
  eng::RemoteConfigService::Current().FetchConfigs();
  eng::RemoteConfigService::SetCurrent(nullptr); // gone before the frame that would deliver its notice
  eng::MainThreadQueue::RunPending();
  EXPECT_FALSE(heard);
  std::filesystem::remove(file);
}

TEST_F(PlatformSettingsTest, AFolderWhereASettingsFileBelongsIsSaidToBeUnreadable) {
  auto dir = std::filesystem::temp_directory_path() / ("crumbtrail-folders-" + std::to_string(::getpid()));
  // Creates folders bearing the files' names, so both paths exist but hold nothing that can be
  // read as a file.
  std::filesystem::create_directories(dir / "platform.json");
  std::filesystem::create_directories(dir / "remote_config.json");
  ExpectDefaults(PlatformSettings::Load(dir / "platform.json"));
  eng::DesktopRemoteConfig remote(dir / "remote_config.json");
  remote.FetchConfigs();
  eng::MainThreadQueue::RunPending();
  EXPECT_EQ(logs.Texts(), (std::vector<std::string>{
                              "Platform settings: " + (dir / "platform.json").string() + " cannot be read; using the defaults",
                              "Remote configuration fetch failed: cannot read " + (dir / "remote_config.json").string() +
                                  "; keeping the last values"}));
  std::filesystem::remove_all(dir);
}

TEST_F(PlatformSettingsTest, FullScreenIsRememberedBesideTheOtherKeysAndADamagedFileIsLeftAlone) {
  auto dir = std::filesystem::temp_directory_path() / ("crumbtrail-fullscreen-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "platform.json";
  // No file yet: one is made with the choice alone.
  ASSERT_TRUE(PlatformSettings::RememberFullScreen(file, true));
  EXPECT_TRUE(PlatformSettings::Load(file).fullScreen);
  // The player's other settings (and keys of a newer version) stay as they were.
  std::ofstream(file) << R"({"offline": true, "remoteConfigFile": "rc.json", "fromANewerVersion": 3, "fullScreen": true})";
  ASSERT_TRUE(PlatformSettings::RememberFullScreen(file, false));
  auto s = PlatformSettings::Load(file);
  EXPECT_FALSE(s.fullScreen);
  EXPECT_TRUE(s.offline);
  EXPECT_EQ(s.remoteConfigFile, "rc.json");
  // Looks at the raw text because the loaded settings offer no field for a key they don't know.
  EXPECT_NE(ReadText(file).find("\"fromANewerVersion\": 3"), std::string::npos);
  // A file the player broke by hand is not overwritten: fixing it loses nothing.
  std::ofstream(file, std::ios::trunc) << R"({"offline": true,)";
  logs.Clear();
  EXPECT_FALSE(PlatformSettings::RememberFullScreen(file, true));
  // Refusing must leave the broken text byte for byte, not merely return false.
  EXPECT_EQ(ReadText(file), R"({"offline": true,)");
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_NE(logs.Lines()[0].text.find("full screen is not remembered"), std::string::npos);
  // --fullscreen and --windowed decide for one run.
  for (auto [option, expected] : {std::pair{"--fullscreen", true}, std::pair{"--windowed", false}}) {
    eng::ProgramOptions options;
    std::string error;
    ASSERT_TRUE(eng::ProgramOptions::Parse({option}, options, error)) << error;
    PlatformSettings fromFile;
    // Starts from the opposite of what is expected, so an option that did nothing would fail:
    // --windowed begins with true and must end with false.
    fromFile.fullScreen = !expected;
    fromFile.ApplyOptions(options);
    EXPECT_EQ(fromFile.fullScreen, expected) << option;
  }
  std::filesystem::remove_all(dir);
}

// Parse reports through its error string, so no log capture is needed. A missing value and an
// empty one after the equals sign are told apart by their messages, and each failure replaces the
// text left by the one before.
TEST(ProgramOptionsTest, OfflineTakesNoValueAndRemoteConfigNeedsOne) {
  eng::ProgramOptions options;
  std::string error;
  EXPECT_FALSE(eng::ProgramOptions::Parse({"--offline=yes"}, options, error));
  EXPECT_EQ(error, "--offline takes no value");
  EXPECT_FALSE(eng::ProgramOptions::Parse({"--remote-config"}, options, error));
  EXPECT_EQ(error, "--remote-config needs a value");
  EXPECT_FALSE(eng::ProgramOptions::Parse({"--remote-config="}, options, error));
  EXPECT_EQ(error, "--remote-config takes a file name");
  EXPECT_NE(eng::ProgramOptions::HelpText().find("--offline"), std::string::npos);
}

} // namespace
