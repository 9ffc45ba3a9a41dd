// Settings files in the data folder are written by whoever can write there: a number no double
// holds, a FIFO, a device or a huge file in their place must cost a warning, never the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/services/DesktopRemoteConfig.h"

namespace {

std::filesystem::path Fixture(const char* name) { return std::filesystem::path(CRUMBTRAIL_AREA_DATA) / name; }

struct HostileSettingsFiles : ::testing::Test {
  eng::LogCapture logs;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("crumbtrail-hostile-settings-" + std::to_string(::getpid()));

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // What a remote configuration fetch from the file says in the log.
  std::vector<std::string> FetchFrom(const std::filesystem::path& file) {
    eng::DesktopRemoteConfig remote(file);
    remote.FetchConfigs();
    eng::MainThreadQueue::RunPending();
    return logs.Texts();
  }
};

TEST_F(HostileSettingsFiles, ANumberBeyondADoubleIsOneWarningLikeASyntaxError) {
  eng::PlatformSettings settings = eng::PlatformSettings::Load(Fixture("number-beyond-a-double.json"));
  EXPECT_FALSE(settings.offline);
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Texts()[0], "Platform settings: " + Fixture("number-beyond-a-double.json").string() +
                                 ": number out of range (number overflow parsing '1e999'); using the defaults");
  logs.Clear();
  EXPECT_EQ(FetchFrom(Fixture("remote-number-beyond-a-double.json")),
            std::vector<std::string>{"Remote configuration fetch failed: " +
                                     Fixture("remote-number-beyond-a-double.json").string() +
                                     " is not JSON: number out of range (number overflow parsing '1e999'); keeping the last values"});
}

TEST_F(HostileSettingsFiles, AFifoADeviceOrAHugeFileIsRefusedWithoutWaitingOrReading) {
  // Each stands where platform.json and remote_config.json belong. Opening the FIFO for reading
  // would wait for a writer forever; the sparse file claims a gigabyte.
  std::filesystem::path fifo = dir / "fifo.json", huge = dir / "huge.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(huge) << "{";
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  for (const std::filesystem::path& file : {fifo, huge, std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(file.string());
    logs.Clear();
    eng::PlatformSettings settings = eng::PlatformSettings::Load(file);
    EXPECT_FALSE(settings.offline);
    EXPECT_EQ(logs.Texts(), std::vector<std::string>{"Platform settings: " + file.string() +
                                                     " cannot be read; using the defaults"});
    logs.Clear();
    EXPECT_EQ(FetchFrom(file), std::vector<std::string>{"Remote configuration fetch failed: cannot read " +
                                                        file.string() + "; keeping the last values"});
  }
}

TEST_F(HostileSettingsFiles, TheWholeFileReaderSaysWhyItRefused) {
  std::filesystem::path fifo = dir / "GameData.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  eng::FileReadResult read = eng::ReadWholeFile(fifo, 1024);
  EXPECT_FALSE(read.ok);
  EXPECT_FALSE(read.missing);
  EXPECT_EQ(read.error, "Could not read " + fifo.string() + ": not a regular file");
  std::filesystem::path big = dir / "big.dat";
  std::ofstream(big) << "x";
  std::filesystem::resize_file(big, 2048);
  read = eng::ReadWholeFile(big, 1024);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "Could not read " + big.string() + ": 2048 bytes is more than the 1024 allowed");
}

} // namespace
