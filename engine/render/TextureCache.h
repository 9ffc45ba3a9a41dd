#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Renderer;
class Texture;

// Pictures loaded once and shared: by resource path ("Sprites/Mouse/Idle 0") or by file. A picture
// that cannot be found or read is reported once and stays null.
class TextureCache {
public:
  explicit TextureCache(Renderer& renderer) : renderer_(&renderer) {}

  std::shared_ptr<Texture> Picture(std::string_view resourcePath);
  std::shared_ptr<Texture> File(const std::filesystem::path& file);
  // Forgets every texture (the renderer's output was made again).
  void Clear() { byPath_.clear(); byFile_.clear(); }
  void SetRenderer(Renderer& renderer) { renderer_ = &renderer; Clear(); }
  size_t Size() const { return byFile_.size(); }

private:
  Renderer* renderer_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> byPath_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> byFile_;
};

} // namespace eng
