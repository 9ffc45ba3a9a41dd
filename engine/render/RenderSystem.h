#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"

namespace eng {

class Camera;
class Engine;

// Draws each frame: the world's sprites through the main camera, then every draw layer by its
// order (interface canvases), and writes the screen captures asked for at the end of the frame.
// It owns the window and pumps its events: window events here, input events to Input.
class RenderSystem : public EngineSystem {
public:
  // Null and a message when the output cannot be made.
  static std::unique_ptr<RenderSystem> Open(const RenderSettings& settings, std::string& error);
  // drawOnlyForCaptures: frames are drawn only when a capture is pending (headless runs).
  RenderSystem(std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window, bool drawOnlyForCaptures);
  ~RenderSystem() override;

  void JoinScene(SceneSystems& systems) override;
  void BeginFrame() override;
  void Draw() override;
  void EndOfFrame() override;

  Renderer& GetRenderer() { return *renderer_; }
  TextureCache& Textures() { return textures_; }
  Window* GetWindow() const { return window_.get(); }
  // Told the new state whenever the player switches full screen (F11), to remember it.
  void SetFullScreenListener(std::function<void(bool)> listener) { fullScreenChanged_ = std::move(listener); }
  // Draws the scene as it stands now and writes it to a PNG file (the last frame of a run).
  bool CaptureNow(const std::filesystem::path& file);

  // Things drawn after the world, by LayerOrder (equal orders in the order added).
  static void AddLayer(DrawLayer& layer);
  static void RemoveLayer(DrawLayer& layer);

private:
  struct Entry {
    SpriteRenderer* sprite;
    SpriteRenderer::Placement placement;
    float z;
  };
  void PumpEvents();
  Camera* MainCamera() const;
  void SyncScreenSize();
  void CollectSprites(Camera* camera, std::vector<std::pair<SpriteRenderer*, bool>>* visibilityChanges);
  void DrawFrame(Camera* camera);
  void SortDrawList();
  void DrawBackdrop(const Camera& camera);
  bool WriteCaptures(const std::vector<std::filesystem::path>& files);

  Engine* engine_ = nullptr;
  std::unique_ptr<Window> window_; // outlives the renderer drawing into it
  std::unique_ptr<Renderer> renderer_;
  TextureCache textures_;
  bool drawOnlyForCaptures_;
  bool drawnThisFrame_ = false;
  std::vector<Entry> drawList_;
  struct DrawKey {
    uint64_t place;    // sorting order, then z (larger first)
    uint64_t creation; // then creation order
    uint32_t at;       // in drawList_
  };
  std::vector<DrawKey> drawKeys_; // drawList_ in drawing order
  std::vector<DrawKey> keysByEntry_;
  std::vector<uint32_t> byLastRank_;
  std::vector<uint32_t> fresh_;
  uint64_t sorts_ = 0;      // counts the sorts, to tell last sort's ranks from older ones
  size_t lastSorted_ = 0;   // how many the last sort put in order
  // Kept from frame to frame, so a frame allocates nothing once the level is up.
  std::vector<SpriteRenderer*> inView_;
  std::vector<std::pair<SpriteRenderer*, bool>> visibilityChanges_;
  std::vector<DrawLayer*> layers_;
  std::function<void(bool)> fullScreenChanged_;
};

} // namespace eng
