#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

namespace eng {

class Renderer;
class Texture;

// The interface's pictures, loaded once per renderer by resource path. A picture that cannot be
// found or read is one error line (per path) and draws nothing.
class PictureCache {
public:
  std::shared_ptr<Texture> Get(Renderer& renderer, const std::string& picturePath);
  void Clear();

private:
  Renderer* renderer_ = nullptr;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::set<std::string, std::less<>> failed_;
};

} // namespace eng
