#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"

namespace testsupport {

// A throw-away resource folder that the asset lookup reads for the test's lifetime.
class TempAssets {
public:
  TempAssets() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("crumbtrail-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A folder left by an earlier run under the same process id would mix its files into this test's.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    std::filesystem::create_directories(root_);
    eng::Assets::Instance().SetRoots({root_});
  }
  ~TempAssets() {
    eng::Assets::Instance().SetRoots(eng::Assets::DefaultRoots());
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Writes a file below the folder, e.g. Write("Prefabs/Box.json", "{...}").
  void Write(const std::string& relative, const std::string& text) const {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    eng::Assets::Instance().ClearCache();
  }
  const std::filesystem::path& Root() const { return root_; }

private:
  std::filesystem::path root_;
};

} // namespace testsupport
