/*
 * Finds the stretch border that belongs to a picture by reading a small JSON data file, and
 * remembers each answer for the rest of the run. Pictures without a file and files that fail to
 * read are remembered as empty too, so neither is tried again.
 */
#include "engine/ui/SliceBorder.h"

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

namespace eng {

void SliceBorder::Fields(FieldVisitor& f) {
  f.Field("left", left);
  f.Field("right", right);
  f.Field("top", top);
  f.Field("bottom", bottom);
}

namespace {

SliceBorder ReadSliceFile(const std::string& file) {
  SliceBorder border;
  try {
    // A file that does not open reads as empty input, which also makes parse throw.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    const auto& b = doc.at("border");
    // A missing side counts as 0, but a missing "border" or a side of the wrong type throws, and
    // the sides already read are dropped.
    border.left = b.value("left", 0);
    border.right = b.value("right", 0);
    border.top = b.value("top", 0);
    border.bottom = b.value("bottom", 0);
  } catch (const std::exception& e) {
    Log::Error(file + ": not a slice border: " + e.what());
    return {};
  }
  return border;
}

} // namespace

SliceBorder SliceBorder::OfPicture(std::string_view picturePath) {
  static std::map<std::string, SliceBorder, std::less<>> known;
  if (auto it = known.find(picturePath); it != known.end()) return it->second;
  SliceBorder border;
  if (auto file = Assets::Instance().Locate(ResourceKind::Data, std::string(picturePath) + ".slice"))
    border = ReadSliceFile(file->string());
  known.emplace(std::string(picturePath), border);
  return border;
}

} // namespace eng
