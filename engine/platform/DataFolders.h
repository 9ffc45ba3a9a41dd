#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Where the game keeps what it writes: the data folder (saved file, log, platform settings) and the
// system's temp folder.
class DataFolders {
public:
  // --data-dir when given, else $XDG_DATA_HOME/crumbtrail, else ~/.local/share/crumbtrail.
  static std::filesystem::path DefaultDataDir();
  // Sets and creates the data folder; false with a reason when it cannot be created or written.
  static bool SetDataDir(const std::filesystem::path& dir, std::string* error = nullptr);
  static const std::filesystem::path& DataDir();
  static std::filesystem::path TempDir();
  static bool IsWritable(const std::filesystem::path& dir);
};

} // namespace eng
