/*
 * Checks that names the game looks up occur in its content. ReadContent first gathers the object
 * names, tags and resource paths of the prefab and scene files, then CheckAll tests each lookup
 * against that collection. A lookup whose kind appears in no path becomes a note; one whose kind
 * appears but whose text is not found becomes an error.
 */
#include "tools/check/NameCheck.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateFile.h"
#include "tools/check/TemplateCheck.h"

namespace contentcheck {
namespace {

// The names and tags every file gives its objects, overrides included.
struct ContentNames {
  std::vector<std::string> paths;
  std::set<std::string, std::less<>> names;
  std::set<std::string, std::less<>> tags;

  // Walks the JSON tree depth first. Entries under "overrides" are visited like objects, so a name
  // given only by an override counts as present. Fields of an unexpected type are skipped without
  // complaint.
  void Take(const nlohmann::json& node) {
    if (!node.is_object()) return;
    if (auto n = node.find("name"); n != node.end() && n->is_string()) names.insert(n->get<std::string>());
    if (auto t = node.find("tag"); t != node.end() && t->is_string()) tags.insert(t->get<std::string>());
    for (const char* list : {"objects", "children", "overrides"})
      if (auto l = node.find(list); l != node.end() && l->is_array())
        for (const auto& child : *l) Take(child);
  }
  // The kind is matched as a case-sensitive substring of the resource path, folders included:
  // "Cat" is found in "Prefabs/Cats/Grey".
  bool HasKind(std::string_view kind) const {
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.find(kind) != std::string::npos; });
  }
  bool Has(const GameNames::LookedUp& name) const {
    switch (name.use) {
    case GameNames::Use::Object: return names.count(name.text) > 0;
    case GameNames::Use::Tag: return tags.count(name.text) > 0;
    case GameNames::Use::NamePart:
      return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(name.text) != std::string::npos; });
    }
    return false;
  }
};

const char* UseName(GameNames::Use use) {
  switch (use) {
  case GameNames::Use::Object: return "object";
  case GameNames::Use::Tag: return "tag";
  case GameNames::Use::NamePart: return "part of a name";
  }
  return "name";
}

ContentNames ReadContent() {
  ContentNames content;
  for (const char* folder : {"Prefabs", "Scenes"}) {
    for (const std::string& path : TemplateCheck::ResourcePathsBelow(folder)) {
      // Recorded before parsing, so a file that fails to parse still makes its kind count as
      // built, while its names stay absent and can come out as errors.
      content.paths.push_back(path);
      try {
        auto kind = std::string(folder) == "Scenes" ? eng::ResourceKind::Scene : eng::ResourceKind::Template;
        content.Take(eng::Assets::Instance().ParseFile(path, kind)->json);
      } catch (const eng::AssetError&) {
        // The template check reports files that cannot be read.
      }
    }
  }
  return content;
}

} // namespace

std::vector<Problem> NameCheck::CheckAll() {
  // Without this a second run would repeat the notes of the first.
  notes_.clear();
  ContentNames content = ReadContent();
  std::vector<Problem> problems;
  for (const GameNames::LookedUp& name : names_) {
    std::string what = std::string(UseName(name.use)) + " \"" + std::string(name.text) + "\"";
    if (!content.HasKind(name.kind)) {
      notes_.push_back(what + ": not built yet (no template of \"" + std::string(name.kind) + "\")");
      continue;
    }
    if (!content.Has(name))
      problems.push_back({Severity::Error, "templates and scenes", "",
                          "the game looks up " + what + " and no template or scene has it"});
  }
  return problems;
}

} // namespace contentcheck
