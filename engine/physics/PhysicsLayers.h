#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The 32 physics layers: their names and which pairs of layers meet (solid contacts, trigger events
// and queries alike). Read from Settings/physics.json; every pair meets until the file says otherwise.
class PhysicsLayers {
public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  PhysicsLayers();

  // Reads the layer names and the pairs that never meet. A broken file is one error line (in
  // *error) and leaves these layers as they were.
  bool LoadFile(const std::filesystem::path& file, std::string* error);
  bool LoadText(std::string_view json, const std::string& source, std::string* error);

  bool Collide(int a, int b) const { return (masks_[Clamp(a)] >> Clamp(b)) & 1u; }
  void SetCollide(int a, int b, bool collide);
  // The layers that meet the given one, one bit per layer.
  uint32_t MaskOf(int layer) const { return masks_[Clamp(layer)]; }

  const std::string& Name(int layer) const { return names_[Clamp(layer)]; }
  // -1 when no layer has that name.
  int IndexOf(std::string_view name) const;
  // A mask with the named layers' bits; unknown names add nothing.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;

private:
  static int Clamp(int layer) { return layer < 0 || layer >= kCount ? 0 : layer; }

  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> masks_;
};

} // namespace eng
