// Resources are found by reading each folder once; what is found must be what a look at the disk
// finds, also for files that came or changed after their folder was read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"

namespace {

namespace fs = std::filesystem;

// Two resource folders, as a build tree has them (generated ones first, then the sources).
class TwoRoots {
public:
  // The process id keeps test programs running side by side apart, and the counter does so for
  // objects within one program: process 42 gets crumbtrail-lookup-42-1, then
  // crumbtrail-lookup-42-2.
  TwoRoots() {
    static int counter = 0;
    base_ = fs::temp_directory_path() / ("crumbtrail-lookup-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::error_code ec;
    // Process ids come round again, so leftovers under the same name are cleared first. With an
    // error code a failed removal does not throw.
    fs::remove_all(base_, ec);
    fs::create_directories(Generated());
    fs::create_directories(Sources());
    eng::Assets::Instance().SetRoots({Generated(), Sources()});
  }
  // Assets is shared by the whole program, so the default roots go back in before the folders
  // vanish; later tests would otherwise search deleted ones. The error code matters here too, as
  // an exception leaving a destructor ends the program.
  ~TwoRoots() {
    eng::Assets::Instance().SetRoots(eng::Assets::DefaultRoots());
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  fs::path Generated() const { return base_ / "generated"; }
  fs::path Sources() const { return base_ / "sources"; }
  static void Write(const fs::path& file) {
    // An output stream creates no folders, so the parents must be there first.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "x";
  }

private:
  fs::path base_;
};

std::optional<fs::path> LocatePicture(std::string_view path) {
  return eng::Assets::Instance().Locate(eng::ResourceKind::Picture, path);
}

TEST(AssetLookupTest, FilesAreFoundInTheFirstFolderThatHoldsThemAndFoldersOrLinksCountAsTheyResolve) {
  TwoRoots roots;
  TwoRoots::Write(roots.Generated() / "Sprites/Cat/Idle 0.png");
  TwoRoots::Write(roots.Generated() / "Sprites/Cat/Both.png");
  TwoRoots::Write(roots.Sources() / "Sprites/Cat/Both.png");
  TwoRoots::Write(roots.Sources() / "Sprites/Cat/Only Here.png");
  TwoRoots::Write(roots.Sources() / "Top.png");
  fs::create_directories(roots.Generated() / "Sprites/Cat/Folder.png"); // a folder is no picture
  // The generated root holds a directory of this very name, so the lookup has to pass over it and
  // go on to the second root.
  TwoRoots::Write(roots.Sources() / "Sprites/Cat/Folder.png");
  // The expected answer is the link's own path, not its target's.
  fs::create_symlink(roots.Sources() / "Sprites/Cat/Only Here.png", roots.Generated() / "Sprites/Cat/Linked.png");
  // The target is never written: the folder lists an entry of this name, yet the lookup must
  // report nothing.
  fs::create_symlink(roots.Sources() / "Sprites/Cat/Nowhere.png", roots.Generated() / "Sprites/Cat/Dangling.png");
  struct Case {
    const char* path;
    std::optional<fs::path> found;
  } cases[] = {
      {"Sprites/Cat/Idle 0", roots.Generated() / "Sprites/Cat/Idle 0.png"},
      {"Sprites/Cat/Both", roots.Generated() / "Sprites/Cat/Both.png"},
      {"Sprites/Cat/Only Here", roots.Sources() / "Sprites/Cat/Only Here.png"},
      {"Top", roots.Sources() / "Top.png"},
      {"Sprites/Cat/Folder", roots.Sources() / "Sprites/Cat/Folder.png"},
      {"Sprites/Cat/Linked", roots.Generated() / "Sprites/Cat/Linked.png"},
      {"Sprites/Cat/Dangling", std::nullopt},
      {"Sprites/Cat/Missing", std::nullopt},
      {"Sprites/No Such Folder/Idle 0", std::nullopt},
      {"Sprites/Cat", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocatePicture(c.path), c.found) << c.path;
}

TEST(AssetLookupTest, AFileAddedAfterItsFolderWasReadIsStillFound) {
  TwoRoots roots;
  TwoRoots::Write(roots.Sources() / "Sprites/Cheese/Whole.png");
  ASSERT_TRUE(LocatePicture("Sprites/Cheese/Whole")); // both roots' "Sprites/Cheese" are read now
  ASSERT_FALSE(LocatePicture("Sprites/Mouse/Run"));    // and "Sprites/Mouse", which is not there yet
  TwoRoots::Write(roots.Sources() / "Sprites/Cheese/Bitten.png");
  // The generated root had no Cheese folder at the first lookup; this write makes one.
  TwoRoots::Write(roots.Generated() / "Sprites/Cheese/Crumb.png");
  // The earlier miss asked for Run and this adds Idle, so what is tested is a folder that was
  // absent, not one file name.
  TwoRoots::Write(roots.Sources() / "Sprites/Mouse/Idle.png");
  EXPECT_EQ(LocatePicture("Sprites/Cheese/Bitten"), roots.Sources() / "Sprites/Cheese/Bitten.png");
  EXPECT_EQ(LocatePicture("Sprites/Cheese/Crumb"), roots.Generated() / "Sprites/Cheese/Crumb.png");
  EXPECT_EQ(LocatePicture("Sprites/Mouse/Idle"), roots.Sources() / "Sprites/Mouse/Idle.png");
}

} // namespace
