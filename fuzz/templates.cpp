// Template, scene and animation files through what the game does with them: a template is
// instantiated, a scene loaded, and either then runs two frames; an animation is built. The file
// lies beside the shipped resources, so it may name real templates, pictures and components.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/JsonText.h"
#include "engine/render/AnimationLoader.h"
#include "engine/testing/Harness.h"

namespace {

enum class FileKind { Template, Scene, Animation };

// What the file would be among the resources: a scene lists "objects", an animation "states".
FileKind KindOf(std::string_view text) {
  std::string problem;
  std::optional<nlohmann::json> json = eng::ParseJsonText(text, problem);
  if (!json || !json->is_object()) return FileKind::Template;
  if (json->contains("objects")) return FileKind::Scene;
  if (json->contains("states")) return FileKind::Animation;
  return FileKind::Template;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngine();
  std::vector<std::filesystem::path> roots = {fuzz::ScratchFolder() / "assets"};
  for (const auto& root : eng::Assets::DefaultRoots()) roots.push_back(root);
  eng::Assets::Instance().SetRoots(roots);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FileKind kind = KindOf(text);
  if (kind == FileKind::Animation) {
    try {
      eng::AnimationLoader::Parse(text, "Animations/Fuzz.json");
    } catch (const eng::AssetError&) {
    }
    return 0;
  }
  fuzz::WriteInput(kind == FileKind::Scene ? "assets/Scenes/Fuzz.json" : "assets/Prefabs/_Fuzz/Fuzz.json", data, size);
  eng::Assets::Instance().ClearCache();
  eng::Harness harness;
  bool built = kind == FileKind::Scene
                   ? harness.LoadScene("Fuzz")
                   : eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/_Fuzz/Fuzz", {}, {}) != nullptr;
  if (built) harness.Step(2);
  return 0;
}
