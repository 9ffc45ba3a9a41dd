/*
 * Chooses, creates and probes the folder the game writes to. One static path holds the current
 * choice: it starts as the default on first use, SetDataDir replaces it, and DataDir returns a
 * reference to it, so a reference kept by a caller shows a later change.
 */
#include "engine/platform/DataFolders.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace eng {
namespace {
std::filesystem::path& Current() {
  static std::filesystem::path dir = DataFolders::DefaultDataDir();
  return dir;
}
} // namespace

std::filesystem::path DataFolders::DefaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crumbtrail";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "crumbtrail";
  return std::filesystem::current_path() / "crumbtrail-data";
}

bool DataFolders::IsWritable(const std::filesystem::path& dir) {
  auto probe = dir / ".crumbtrail-write-test";
  {
    // The inner block closes the probe before it is removed.
    std::ofstream out(probe);
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  return true;
}

bool DataFolders::SetDataDir(const std::filesystem::path& dir, std::string* error) {
  // Set before the checks, so DataDir() names this folder even after a false return.
  Current() = dir;
  std::error_code made, ec;
  std::filesystem::create_directories(dir, made);
  if (!std::filesystem::is_directory(dir, ec)) {
    // The system's reason tells a file in the way from a folder that cannot be made.
    if (error) *error = "cannot create the data folder " + dir.string() + (made ? ": " + made.message() : "");
    return false;
  }
  if (!IsWritable(dir)) {
    if (error) *error = "the data folder " + dir.string() + " is not writable";
    return false;
  }
  return true;
}

const std::filesystem::path& DataFolders::DataDir() { return Current(); }

std::filesystem::path DataFolders::TempDir() {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : dir;
}

} // namespace eng
