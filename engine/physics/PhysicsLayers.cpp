/*
 * Keeps the layer names and a symmetric table of which layers meet, one 32-bit mask per layer.
 * Loading fills a separate object, names first because the ignore pairs are looked up by name, and
 * copies it over this one only when no problem was recorded. The problem text doubles as the
 * failure flag: once it is set, no further pair is read.
 */
#include "engine/physics/PhysicsLayers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {
namespace {

// Layer names or "*" (every layer) to indexes; an unknown name is an error.
bool ResolveLayers(const PhysicsLayers& layers, const std::string& name, std::vector<int>& out, std::string& error) {
  if (name == "*") {
    for (int i = 0; i < PhysicsLayers::kCount; ++i) out.push_back(i);
    return true;
  }
  int index = layers.IndexOf(name);
  if (index < 0) {
    error = "unknown layer \"" + name + "\" in \"ignore\"";
    return false;
  }
  out.push_back(index);
  return true;
}

// A document without "layers" is fine and keeps the default names. On failure some names may
// already be written, which does no harm because the caller then drops the whole object.
bool ReadNames(const nlohmann::json& doc, std::array<std::string, PhysicsLayers::kCount>& names, std::string& error) {
  if (!doc.contains("layers")) return true;
  const auto& list = doc.at("layers");
  if (!list.is_array()) return error = "\"layers\" must be an array", false;
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("index") || !entry.contains("name") || !entry["index"].is_number_integer() ||
        !entry["name"].is_string())
      return error = "each entry of \"layers\" needs a whole \"index\" and a \"name\"", false;
    int index = entry["index"].get<int>();
    if (index < 0 || index >= PhysicsLayers::kCount) return error = "layer index " + std::to_string(index) + " is not 0..31", false;
    // When two entries share an index, the later one wins; index 0 may be renamed too, and
    // "Default" is then no longer found.
    names[static_cast<size_t>(index)] = entry["name"].get<std::string>();
  }
  return true;
}

} // namespace

PhysicsLayers::PhysicsLayers() {
  masks_.fill(kAllLayers);
  names_[0] = "Default";
}

// Both masks change together so that Collide(a, b) equals Collide(b, a). SetCollide(3, 5, false)
// clears bit 5 of mask 3 and bit 3 of mask 5. An index outside 0..31 acts on layer 0.
void PhysicsLayers::SetCollide(int a, int b, bool collide) {
  a = Clamp(a);
  b = Clamp(b);
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

// Unnamed layers hold empty strings, so an empty name must match nothing. If two layers share a
// name, the lower index is returned.
int PhysicsLayers::IndexOf(std::string_view name) const {
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int i = IndexOf(n); i >= 0) mask |= 1u << i;
  return mask;
}

bool PhysicsLayers::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.string(), error);
}

bool PhysicsLayers::LoadText(std::string_view json, const std::string& source, std::string* error) {
  std::string problem;
  // Starts from the defaults, not from the current layers, so a successful load replaces earlier
  // names and pairs instead of adding to them.
  PhysicsLayers loaded;
  try {
    nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) problem = "the settings must be an object";
    else if (ReadNames(doc, loaded.names_, problem) && doc.contains("ignore")) {
      const auto& pairs = doc.at("ignore");
      if (!pairs.is_array()) problem = "\"ignore\" must be an array of layer name pairs";
      for (size_t i = 0; problem.empty() && i < pairs.size(); ++i) {
        const auto& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          problem = "each entry of \"ignore\" must be two layer names";
          break;
        }
        std::vector<int> first, second;
        if (!ResolveLayers(loaded, pair[0].get<std::string>(), first, problem) ||
            !ResolveLayers(loaded, pair[1].get<std::string>(), second, problem))
          break;
        // Each layer on the left is parted from each on the right. With "*" and a layer at index
        // 3, bit 3 leaves all 32 masks and mask 3 becomes 0, so that layer no longer meets itself
        // either.
        for (int a : first)
          for (int b : second) loaded.SetCollide(a, b, false);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    if (error) *error = source + ": " + problem;
    return false;
  }
  *this = loaded;
  return true;
}

} // namespace eng
