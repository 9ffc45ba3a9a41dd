#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class SdlTexture;

// The renderer over SDL2: into a window (accelerated, or SDL's software renderer), or into an
// offscreen surface in memory for headless screen captures, where a PNG picture is decoded only
// when it is first drawn (its size comes from its header until then). The offscreen surface itself
// is made at the first draw, so a headless run that captures nothing never starts SDL.
class SdlRenderer final : public Renderer {
public:
  // Null and a message when SDL cannot make the renderer. An accelerated request that fails falls
  // back to the software renderer (with a log line).
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool software, std::string& error);
  // Null and a message for an empty size.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vector2 OutputSize() const override;
  std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override;
  std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
  void DrawTexture(const Texture& texture, RectF source, RectF destination, float angleDegrees, Vector2 pivot,
                   Color tint, bool flipX, bool flipY) override;
  void FillRect(RectF destination, Color color) override;
  void Clear(Color color) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  bool IsSoftware() const { return software_; }
  bool IsOffscreen() const { return offscreen_; }
  // An offscreen output takes a new size (a window follows its window by itself).
  bool ResizeOffscreen(int width, int height, std::string& error);
  SDL_Renderer* Handle() const { return renderer_; }

private:
  SdlRenderer(SDL_Renderer* renderer, bool software);
  SdlRenderer(int width, int height);
  void DestroyRenderer();
  // True once there is something to draw into: the offscreen surface is made on the first ask
  // (one error line when it cannot be, and no draws after).
  bool Ready();
  bool MakeOffscreen(int width, int height, std::string& error);
  // A picture file decoded into a texture of this renderer; null and an error line when it cannot.
  SDL_Texture* Decode(const std::filesystem::path& file, int& width, int& height);
  SDL_Texture* MakeHandle(int width, int height, const uint8_t* rgba);
  // The texture's handle, decoding a picture that waited for its first draw.
  SDL_Texture* HandleOf(const SdlTexture& texture);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr; // the offscreen output, once made
  bool software_;
  bool offscreen_ = false;
  bool offscreenFailed_ = false;
  int offscreenWidth_ = 0, offscreenHeight_ = 0;
  float outputHeight_ = 0; // read once a frame: every draw flips y with it
  // Textures hold a weak copy: once this is gone their handles were freed with the renderer.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace eng
