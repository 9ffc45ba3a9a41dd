#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Writes RGBA pixels (rows from the top) to a PNG file.
class PngFile {
public:
  // False and a message when the file cannot be written; the folder is made when missing.
  static bool Write(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
                    std::string& error);
};

} // namespace eng
