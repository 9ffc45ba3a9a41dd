#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A file that cannot be loaded; the text names the file and the field, on one line.
class AssetError : public std::runtime_error {
public:
  explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace eng
