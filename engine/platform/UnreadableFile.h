#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/AtomicFile.h"

namespace eng {

// What a kept file (a save, a settings file) that failed to load still allows. Only an absent file
// may be made anew without a trace; one that is there but unusable is moved aside first, and one
// the player's account may not open is left exactly as it is and never written over.
enum class FailedFileKind {
  Absent,     // nothing there: write a new one freely
  Denied,     // there, but no permission to open it: leave it alone
  Unreadable, // there, but too large, not a regular file, damaged or failing to read: set it aside
};

// How a read that did not succeed failed. A file that was read but could not be decoded is
// Unreadable too; the caller knows that case itself.
FailedFileKind ClassifyFailedRead(const FileReadResult& read);

struct SetAsideResult {
  bool ok = false;
  std::filesystem::path movedTo; // where the file now is, when ok
  std::string error;             // one line naming the file and the reason, when not
};

// Moves a file that cannot be used to "<name>.unreadable-YYYYMMDD-HHMMSS" in the same folder (local
// time), adding "-2", "-3", ... when that name is taken, so nothing already set aside is ever
// overwritten. Works for a folder or any other kind of entry standing at the path. Never throws.
SetAsideResult SetAsideUnreadableFile(const std::filesystem::path& path,
                                      std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace eng
