/*
 * Gives fuzz targets a per-process folder, made on the first call of ScratchFolder, and writes
 * inputs into it as real files.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {
namespace {

std::filesystem::path MakeScratch() {
  std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  // The process id keeps fuzzers running side by side out of each other's files.
  std::filesystem::path folder = base / ("crumbtrail-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(ScratchFolder(), ec);
  });
  return folder;
}

} // namespace

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = MakeScratch();
  return folder;
}

std::filesystem::path WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchFolder() / relative;
  // An output stream does not create folders, so a name like "Maps/1.png" needs its parent made
  // first.
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, before the path is returned.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

void QuietEngine() { eng::Log::SetMinimumLevel(eng::LogLevel::None); }

} // namespace fuzz
