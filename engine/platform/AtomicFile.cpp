#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <string_view>
#include <exception>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

BeforeRenameHook& Hook() {
  static BeforeRenameHook hook;
  return hook;
}

std::string Failure(const char* action, const std::filesystem::path& path, int error) {
  return std::string("Could not ") + action + " " + path.string() + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope, unless released first.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the error close gives (a deferred write error shows up here).
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

private:
  int fd_;
};

int WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<size_t>(n);
  }
  return 0;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temporary;
}

// The writer's process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t WriterOf(const std::string& name) {
  size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  std::string digits = name.substr(mark + kTemporaryMark.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  return pid;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// After the rename the folder's entry must reach the disk too; a folder that cannot be synced
// (some file systems refuse) still holds the complete new file, so this is best effort.
void SyncFolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string WriteTemporary(const std::filesystem::path& temporary, std::span<const uint8_t> bytes) {
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) return Failure("create", temporary, errno);
  if (int error = WriteAll(file.Get(), bytes)) return Failure("write", temporary, error);
  if (::fsync(file.Get()) != 0) return Failure("flush", temporary, errno);
  if (int error = file.Close()) return Failure("close", temporary, error);
  return {};
}

FileWriteResult WriteThroughTemporary(const std::filesystem::path& path, std::span<const uint8_t> bytes);
FileReadResult ReadAll(const std::filesystem::path& path, size_t maxBytes);

} // namespace

void SetBeforeRenameHookForTesting(BeforeRenameHook hook) { Hook() = std::move(hook); }

FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  try {
    return WriteThroughTemporary(path, bytes);
  } catch (const std::exception& e) { // out of memory building a path, or a throwing test hook
    return {false, "Could not write " + path.string() + ": " + e.what()};
  }
}

std::vector<std::string> RemoveAbandonedTemporaries(const std::filesystem::path& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    pid_t writer = WriterOf(name);
    if (writer == 0 || !it->is_regular_file(ec) || !ProcessIsGone(writer)) continue;
    if (std::filesystem::remove(it->path(), ec)) removed.push_back(name);
  }
  return removed;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
  try {
    return ReadAll(path, maxBytes);
  } catch (const std::exception& e) {
    FileReadResult result;
    result.error = "Could not read " + path.string() + ": " + e.what();
    return result;
  }
}

namespace {

FileWriteResult WriteThroughTemporary(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = TemporaryPathFor(path);
  std::string error = WriteTemporary(temporary, bytes);
  if (error.empty() && Hook() && !Hook()(temporary)) {
    error = "Writing " + path.string() + " was interrupted before it was complete";
  }
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Failure("replace", path, errno);
  }
  if (!error.empty()) {
    ::unlink(temporary.c_str()); // the old file stays as it was
    return {false, std::move(error)};
  }
  SyncFolderOf(path);
  return {true, {}};
}

// Why a file of this kind and size cannot be read whole, or nothing when it can.
std::string RefusalOf(const std::filesystem::path& path, const struct stat& info, size_t maxBytes) {
  if (!S_ISREG(info.st_mode)) return "Could not read " + path.string() + ": not a regular file";
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    return "Could not read " + path.string() + ": " + std::to_string(info.st_size) + " bytes is more than the " +
           std::to_string(maxBytes) + " allowed";
  }
  return {};
}

FileReadResult CannotOpen(const std::filesystem::path& path, int error) {
  FileReadResult result;
  result.missing = error == ENOENT;
  result.denied = error == EACCES || error == EPERM;
  result.error = Failure("open", path, error);
  return result;
}

FileReadResult ReadAll(const std::filesystem::path& path, size_t maxBytes) {
  FileReadResult result;
  // Looked at before it is opened: opening a FIFO for reading waits for a writer forever, and a
  // device may do anything when opened.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return CannotOpen(path, errno);
  if (result.error = RefusalOf(path, info, maxBytes); !result.error.empty()) return result;
  // Opened without blocking in case it was swapped for a FIFO in between, and looked at again.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return CannotOpen(path, errno);
  if (::fstat(file.Get(), &info) != 0) {
    result.error = Failure("inspect", path, errno);
    return result;
  }
  if (result.error = RefusalOf(path, info, maxBytes); !result.error.empty()) return result;
  // Read to the end rather than trusting the size: the file may change while it is read.
  uint8_t chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = Failure("read", path, errno);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      result.error = "Could not read " + path.string() + ": it grew past the " + std::to_string(maxBytes) +
                     " bytes allowed";
      result.bytes.clear();
      return result;
    }
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  result.ok = true;
  return result;
}

} // namespace
} // namespace eng
