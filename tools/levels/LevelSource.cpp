/*
 * Converts between level text and map images, one character per pixel, with the legend translating
 * symbols and colours. Text is split into rows, checked to be rectangular and written into the
 * image from the top row down; the way back walks the image in the same order. Both directions
 * flip the vertical axis, because text starts at the top while y = 0 is the bottom row. Anything
 * the legend does not know raises a LevelSourceError instead of being skipped.
 */
#include "tools/levels/LevelSource.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace levels {
namespace {

[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
  throw LevelSourceError(std::string(origin) + ": " + what);
}

// Splits into lines, dropping carriage returns and the blank lines after the last row.
std::vector<std::string_view> RowsOf(std::string_view text) {
  // The rows are views into the caller's text, which must stay alive while they are used.
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // Without a further newline, end is npos and substr takes the rest. A final newline adds no
    // row: "ab\ncd\n" gives "ab" and "cd".
    std::string_view row = text.substr(0, end);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.push_back(row);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

Rgba ColorOf(char symbol, const LevelLegend& legend, std::string_view origin, std::size_t line, std::size_t column) {
  if (symbol == legend.EmptySymbol()) return Rgba{};
  const auto* entry = legend.FindBySymbol(symbol);
  if (!entry) {
    Fail(origin, "line " + std::to_string(line) + ", column " + std::to_string(column) + ": character '" +
                     std::string(1, symbol) + "' is not in the legend");
  }
  return entry->color;
}

} // namespace

MapImage LevelSource::ToImage(std::string_view text, const LevelLegend& legend, std::string_view origin) {
  const auto rows = RowsOf(text);
  if (rows.empty() || rows.front().empty()) Fail(origin, "the level has no rows");
  const std::size_t width = rows.front().size();
  MapImage image(static_cast<int>(width), static_cast<int>(rows.size()));
  for (std::size_t line = 0; line < rows.size(); ++line) {
    // A blank line between rows has width 0 and is refused here; only blank lines at the end are
    // dropped.
    if (rows[line].size() != width) {
      Fail(origin, "line " + std::to_string(line + 1) + " is " + std::to_string(rows[line].size()) +
                       " characters wide, the first line " + std::to_string(width));
    }
    const int y = static_cast<int>(rows.size() - 1 - line);
    for (std::size_t column = 0; column < width; ++column) {
      image.Set(static_cast<int>(column), y, ColorOf(rows[line][column], legend, origin, line + 1, column + 1));
    }
  }
  return image;
}

MapImage LevelSource::LoadAsImage(const std::filesystem::path& path, const LevelLegend& legend) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path.string(), "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ToImage(text.str(), legend, path.string());
}

std::string LevelSource::FromImage(const MapImage& image, const LevelLegend& legend, std::string_view origin) {
  std::string text;
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba color = image.At(x, y);
      if (color.IsEmpty()) {
        text += legend.EmptySymbol();
        continue;
      }
      const auto* entry = legend.FindByColor(color);
      // Reports the pixel in map coordinates, counted from 0 at the bottom left, unlike the line
      // and column numbers of the text errors.
      if (!entry) Fail(origin, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " + color.ToHex() + " outside the legend");
      text += entry->symbol;
    }
    text += '\n';
  }
  return text;
}

} // namespace levels
