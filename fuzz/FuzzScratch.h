#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// A folder of the fuzzer's own (on a memory file system when there is one), made once per process
// and removed at its end: inputs that must be files are written here.
const std::filesystem::path& ScratchFolder();

// Writes the input to a file below the scratch folder and returns its path.
std::filesystem::path WriteInput(const std::string& relative, const uint8_t* data, size_t size);

// Silences the log: its lines would drown the fuzzer's own. (Each engine a target starts has a
// fixed seed of its own.)
void QuietEngine();

} // namespace fuzz
