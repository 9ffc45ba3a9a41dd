/*
 * Turns a generator frame into a finished template by replacing its mapping rows and map list.
 * Complete works on a copy of the frame, finds the generator component in it, has CompleteRow
 * build each new row from the legend, and puts the new list in once all rows have passed. A frame
 * it rejects throws MappingError, so the caller gets a whole template or none.
 */
#include "tools/mapping/MappingRows.h"

#include <set>

namespace mapping {

using json = nlohmann::ordered_json;

namespace {
constexpr const char* kGenerator = "LevelGeneratorScript";
constexpr const char* kRows = "colorToPrefabMappingArray";

const levels::LevelLegend::Entry* FindKind(const levels::LevelLegend& legend, const std::string& name) {
  for (const auto& entry : legend.Entries())
    if (entry.name == name) return &entry;
  return nullptr;
}
} // namespace

// Returns a reference into frame, so Complete's edits land in its copy; the first matching
// component wins.
json& MappingRows::GeneratorComponent(json& frame) {
  auto components = frame.find("components");
  if (components != frame.end() && components->is_array())
    for (json& component : *components)
      if (component.is_object() && component.value("type", "") == kGenerator) return component;
  throw MappingError(std::string("the frame has no ") + kGenerator + " component");
}

json MappingRows::CompleteRow(const json& row, size_t index, const levels::LevelLegend& legend) {
  std::string where = std::string(kRows) + "[" + std::to_string(index) + "]";
  if (!row.is_object() || !row.contains("kind") || !row["kind"].is_string())
    throw MappingError(where + ": expected {\"kind\": legend kind, \"prefabsArray\": [...]}");
  // Refusing other keys keeps a row from carrying its own colour, which could disagree with the
  // legend.
  for (auto it = row.begin(); it != row.end(); ++it)
    if (it.key() != "kind" && it.key() != "prefabsArray")
      throw MappingError(where + ": \"" + it.key() + "\" comes from the legend or is unknown; give only kind and prefabsArray");
  std::string kind = row["kind"].get<std::string>();
  const auto* entry = FindKind(legend, kind);
  if (!entry) throw MappingError(where + ": the legend has no kind \"" + kind + "\"");
  return json{{"color", entry->color.ToHex()},
              {"prefabNameToInitiate", entry->element},
              {"prefabsArray", row.value("prefabsArray", json::array())}};
}

json MappingRows::Complete(const json& frame, const levels::LevelLegend& legend, const std::vector<std::string>& maps) {
  if (!frame.is_object()) throw MappingError("the frame is not a template object");
  json result = frame;
  json& generator = GeneratorComponent(result);
  auto rows = generator.find(kRows);
  if (rows == generator.end() || !rows->is_array()) throw MappingError(std::string("the generator has no ") + kRows + " list");
  json completed = json::array();
  std::set<std::string> seen;
  for (size_t i = 0; i < rows->size(); ++i) {
    json row = CompleteRow((*rows)[i], i, legend);
    // insert reports false in second when the element name is already in the set. The message
    // takes the kind from the old row, because the completed one no longer has it.
    if (!seen.insert(row["prefabNameToInitiate"].get<std::string>()).second)
      throw MappingError(std::string(kRows) + "[" + std::to_string(i) + "]: kind \"" + (*rows)[i]["kind"].get<std::string>() +
                         "\" is listed twice");
    completed.push_back(std::move(row));
  }
  *rows = std::move(completed);
  // ordered_json keeps members in a vector, so adding mapsArray may move them and leave rows
  // dangling; it must follow the last use of rows.
  generator["mapsArray"] = maps;
  return result;
}

} // namespace mapping
