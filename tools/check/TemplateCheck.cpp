/*
 * Loads the prefab and scene files found below the asset roots and collects what fails. Both kinds
 * are built into one scratch scene that lives only for the call. A loader error ends the work on
 * its own file alone, so a file yields at most one problem and the rest are still checked.
 */
#include "tools/check/TemplateCheck.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace contentcheck {

std::vector<std::string> TemplateCheck::ResourcePathsBelow(const std::string& folder) {
  // The set merges a path present under several roots into one entry and keeps the result sorted,
  // so reports come in a stable order.
  std::set<std::string> paths;
  for (const auto& root : eng::Assets::Instance().Roots()) {
    std::error_code ec;
    auto base = root / folder;
    if (!std::filesystem::is_directory(base, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      // root/Prefabs/Cats/Grey.json becomes "Prefabs/Cats/Grey", with forward slashes on every
      // platform.
      auto relative = std::filesystem::relative(it->path(), root, ec).replace_extension("");
      paths.insert(relative.generic_string());
    }
  }
  return {paths.begin(), paths.end()};
}

namespace {
Problem FromError(const std::string& text) {
  // "<file>: <place>: <what>" from the loader, split at its first colon.
  size_t colon = text.find(": ");
  if (colon == std::string::npos) return {Severity::Error, text, "", "cannot be loaded"};
  // "a.json: Cat: bad field" gives file "a.json" and text "Cat: bad field"; the place stays inside
  // the text.
  return {Severity::Error, text.substr(0, colon), "", text.substr(colon + 2)};
}
} // namespace

std::vector<Problem> TemplateCheck::CheckAll() const {
  std::vector<Problem> problems;
  eng::Time clock;
  eng::RoutineScheduler routines(clock);
  eng::Scene scene(routines); // dormant trees only: no component comes to life
  for (const std::string& path : ResourcePathsBelow("Prefabs")) {
    // Counted before the check, so failing files are included.
    ++checked_;
    std::string error;
    if (!eng::Prefabs::Check(scene, path, &error)) problems.push_back(FromError(error));
  }
  for (const std::string& path : ResourcePathsBelow("Scenes")) {
    ++checked_;
    eng::TemplateInstantiator builder(scene);
    try {
      auto file = eng::Assets::Instance().ParseFile(path, eng::ResourceKind::Scene);
      builder.BuildScene(*file);
      builder.ResolveReferences();
    } catch (const eng::AssetError& e) {
      problems.push_back(FromError(e.what()));
    }
    // Reached both after a complete build and after an AssetError.
    builder.Abandon();
  }
  return problems;
}

} // namespace contentcheck
