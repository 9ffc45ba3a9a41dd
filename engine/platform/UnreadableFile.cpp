#include "engine/platform/UnreadableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace eng {
namespace {

constexpr int kMostSetAsideNames = 10000;

std::string Stamp(std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames without ever replacing what is at the target: EEXIST when the name is taken.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails on a taken name, then the old
  // name goes. (Folders cannot be linked; they take the plain rename after a look.)
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  std::error_code ec;
  if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

FailedFileKind ClassifyFailedRead(const FileReadResult& read) {
  if (read.missing) return FailedFileKind::Absent;
  if (read.denied) return FailedFileKind::Denied;
  return FailedFileKind::Unreadable;
}

SetAsideResult SetAsideUnreadableFile(const std::filesystem::path& path, std::chrono::system_clock::time_point now) {
  SetAsideResult result;
  try {
    const std::string base = path.string() + ".unreadable-" + Stamp(now);
    for (int n = 1; n <= kMostSetAsideNames; ++n) {
      std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
      int error = RenameNoReplace(path, target);
      if (error == EEXIST) continue;
      if (error != 0) {
        result.error = "Could not move " + path.string() + " aside: " + std::strerror(error);
        return result;
      }
      result.ok = true;
      result.movedTo = target;
      return result;
    }
    result.error = "Could not move " + path.string() + " aside: every name up to -" + std::to_string(kMostSetAsideNames) + " is taken";
  } catch (const std::exception& e) { // out of memory building a name
    result.error = "Could not move " + path.string() + " aside: " + e.what();
  }
  return result;
}

} // namespace eng
