/*
 * Converts a map pixel to floats and to and from hex text, with FromHex accepting what ToHex
 * prints.
 */
#include "tools/levels/Rgba.h"

#include <charconv>
#include <cstdio>

namespace levels {
namespace {

std::optional<std::uint8_t> ParseHexByte(std::string_view two) {
  unsigned value = 0;
  const auto* end = two.data() + two.size();
  const auto [ptr, ec] = std::from_chars(two.data(), end, value, 16);
  // Both digits must be consumed, so "4G" is refused although from_chars reads the 4.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

} // namespace

std::array<float, 4> Rgba::AsFloats() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::string Rgba::ToHex() const {
  // One '#', eight digits and the closing null fill the ten bytes exactly.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", r, g, b, a);
  return text;
}

std::optional<Rgba> Rgba::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 255 and is overwritten only by a fourth pair: "#FF8000" gives 255, 128, 0,
  // 255.
  std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const auto byte = ParseHexByte(text.substr(1 + 2 * i, 2));
    if (!byte) return std::nullopt;
    channels[i] = *byte;
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace levels
