/*
 * Checks that a file save either lands whole or leaves the old file as it was, and that failures
 * come back as results with an error text. Each test works in its own scratch folder, writes with
 * WriteFileAtomically, reads back with ReadWholeFile and often lists the folder to show that no
 * temporary file stays behind. A hook called just before the rename lets one test stop a save
 * halfway.
 */
#include "ScratchFolder.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class AtomicFileTest : public ::testing::Test {
protected:
  // The hook is set through a free function and would outlive the test object. Clearing it here
  // works even when an assertion ends the test early, and keeps later saves from being stopped by
  // it.
  void TearDown() override { eng::SetBeforeRenameHookForTesting(nullptr); }
  // The order of a directory listing is unspecified, so the tests compare it only with lists of
  // one name.
  std::vector<fs::path> FolderContents() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder_)) entries.push_back(entry.path().filename());
    return entries;
  }
  ScratchFolder scratch_{"atomic"};
  // Initialised from scratch_, so it must stay declared after it.
  fs::path folder_ = scratch_.Path();
};

TEST_F(AtomicFileTest, ASaveReplacesTheOldFileWhole) {
  fs::path file = folder_ / "GameData.dat";
  ASSERT_TRUE(eng::WriteFileAtomically(file, Bytes("a longer first version")).ok);
  // The second text is shorter on purpose: writing over the old bytes in place would leave the
  // tail of the first version.
  eng::FileWriteResult second = eng::WriteFileAtomically(file, Bytes("short"));
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_TRUE(second.error.empty());
  eng::FileReadResult read = eng::ReadWholeFile(file);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.bytes, Bytes("short"));
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"GameData.dat"});
}

TEST_F(AtomicFileTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFile) {
  fs::path file = folder_ / "GameData.dat";
  ASSERT_TRUE(eng::WriteFileAtomically(file, Bytes("old progress")).ok);
  fs::path seenTemporary;
  std::vector<uint8_t> seenContents;
  eng::SetBeforeRenameHookForTesting([&](const fs::path& temporary) {
    seenTemporary = temporary;
    seenContents = eng::ReadWholeFile(temporary).bytes;
    return false; // the crash
  });
  eng::FileWriteResult result = eng::WriteFileAtomically(file, Bytes("new progress that never lands"));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
  // The new bytes were complete in a file beside the target before the rename was due.
  EXPECT_EQ(seenTemporary.parent_path(), folder_);
  EXPECT_EQ(seenContents, Bytes("new progress that never lands"));
  EXPECT_EQ(eng::ReadWholeFile(file).bytes, Bytes("old progress"));
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"GameData.dat"});
}

TEST_F(AtomicFileTest, ASaveWhereNothingCanBeWrittenReturnsAnErrorText) {
  fs::path notAFolder = folder_ / "plain-file";
  std::ofstream(notAFolder) << "x";
  // Three ways to fail: the parent folder does not exist, the parent is a plain file, and the
  // target itself is an existing folder.
  fs::path targets[] = {folder_ / "no-such-folder" / "GameData.dat", notAFolder / "GameData.dat", folder_};
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    eng::FileWriteResult result = eng::WriteFileAtomically(target, Bytes("data"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target.filename().string()), std::string::npos) << result.error;
  }
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{"plain-file"});
}

TEST_F(AtomicFileTest, ReadingTellsAMissingFileFromAnUnreadableOne) {
  eng::FileReadResult missing = eng::ReadWholeFile(folder_ / "GameData.dat");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.missing);
  EXPECT_FALSE(missing.error.empty());

  eng::FileReadResult folder = eng::ReadWholeFile(folder_);
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.missing);

  fs::path big = folder_ / "big.dat";
  ASSERT_TRUE(eng::WriteFileAtomically(big, std::vector<uint8_t>(1000, 7)).ok);
  // The limit is inclusive: 1000 bytes are refused at 999, with no partial contents returned, and
  // read in full at 1000.
  eng::FileReadResult tooBig = eng::ReadWholeFile(big, 999);
  EXPECT_FALSE(tooBig.ok);
  EXPECT_FALSE(tooBig.missing);
  EXPECT_TRUE(tooBig.bytes.empty());
  EXPECT_EQ(eng::ReadWholeFile(big, 1000).bytes.size(), 1000u);
}

} // namespace
