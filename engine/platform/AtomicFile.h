#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Whole-file reads and crash-safe whole-file writes. Neither throws: every failure comes back as a
// one-line error text naming the file and the reason.

struct FileWriteResult {
  bool ok = false;
  std::string error; // empty when ok
};

struct FileReadResult {
  bool ok = false;
  bool missing = false; // the file does not exist (as opposed to being unreadable)
  bool denied = false;  // the file may not be opened: no permission
  std::vector<uint8_t> bytes;
  std::string error; // empty when ok
};

// Writes the bytes to a temporary file beside the target, flushes it to the disk and renames it over
// the target, so the target holds either its old contents or all of the new ones, never a part.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Removes the temporary files in a folder that writers killed between writing and renaming left
// behind: "<name>.tmp-<pid>" whose process is gone. A live writer's file, another game on the same
// folder mid-save, is left alone. Returns the names removed.
std::vector<std::string> RemoveAbandonedTemporaries(const std::filesystem::path& folder);

// Reads a whole file, refusing one larger than maxBytes (the file is untrusted and sized by others).
FileReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = size_t{16} << 20);

// Tests stand in for a crash, a full disk or a yanked card here: the hook runs once the temporary
// file is fully written and flushed, just before the rename; returning false abandons the write
// there. An empty hook (the default) removes it.
using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporaryPath)>;
void SetBeforeRenameHookForTesting(BeforeRenameHook hook);

} // namespace eng
