#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace levels {

// One map pixel as the image stores it: four 8-bit channels. The game reads each channel c as c/255.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  bool IsEmpty() const { return a == 0; }
  bool operator==(const Rgba&) const = default;

  // The colour as the level generator compares it: four floats c/255.
  std::array<float, 4> AsFloats() const;
  // "#RRGGBBAA", the form problems and tools print.
  std::string ToHex() const;
  // Reads "#RRGGBB" (opaque) or "#RRGGBBAA".
  static std::optional<Rgba> FromHex(std::string_view text);
};

} // namespace levels
