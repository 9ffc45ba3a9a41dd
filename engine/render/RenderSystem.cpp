#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

std::vector<DrawLayer*>& Layers() {
  static std::vector<DrawLayer*> layers;
  return layers;
}

} // namespace

std::unique_ptr<RenderSystem> RenderSystem::Open(const RenderSettings& settings, std::string& error) {
  switch (settings.output) {
  case RenderSettings::Output::Null:
    return std::make_unique<RenderSystem>(
        std::make_unique<NullRenderer>(Vector2{static_cast<float>(settings.width), static_cast<float>(settings.height)}),
        nullptr, false);
  case RenderSettings::Output::Offscreen: {
    auto renderer = SdlRenderer::Offscreen(settings.width, settings.height, error);
    if (!renderer) return nullptr;
    return std::make_unique<RenderSystem>(std::move(renderer), nullptr, true);
  }
  case RenderSettings::Output::Window: {
    auto window = Window::Open(settings.title, settings.width, settings.height, error);
    if (!window) return nullptr;
    if (settings.fullScreen) window->SetFullScreen(true);
    auto renderer = SdlRenderer::ForWindow(window->Handle(), settings.software, error);
    if (!renderer) return nullptr;
    auto system = std::make_unique<RenderSystem>(std::move(renderer), std::move(window), false);
    if (!settings.fullScreenSettingsFile.empty())
      system->SetFullScreenListener([file = settings.fullScreenSettingsFile](bool on) { PlatformSettings::RememberFullScreen(file, on); });
    return system;
  }
  }
  error = "unknown output";
  return nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window, bool drawOnlyForCaptures)
    : window_(std::move(window)), renderer_(std::move(renderer)), textures_(*renderer_),
      drawOnlyForCaptures_(drawOnlyForCaptures) {
  Screen::TakeCaptures();
  SyncScreenSize();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::JoinScene(SceneSystems& systems) {
  systems.render = this;
  engine_ = systems.engine;
  SyncScreenSize();
}

Camera* RenderSystem::MainCamera() const { return engine_ ? Camera::Main(engine_->GetScene()) : nullptr; }

void RenderSystem::AddLayer(DrawLayer& layer) {
  auto& layers = Layers();
  if (std::find(layers.begin(), layers.end(), &layer) == layers.end()) layers.push_back(&layer);
}

void RenderSystem::RemoveLayer(DrawLayer& layer) { std::erase(Layers(), &layer); }

void RenderSystem::SyncScreenSize() {
  Vector2 size = renderer_->OutputSize();
  Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  // Input turns window points into screen pixels with these (they differ on high-density screens).
  if (!engine_) return;
  Vector2 points = window_ ? window_->PointSize() : size;
  engine_->GetInput().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  engine_->GetInput().SetWindowSize(static_cast<int>(points.x), static_cast<int>(points.y));
}

void RenderSystem::BeginFrame() {
  if (window_) PumpEvents();
  SyncScreenSize();
}

void RenderSystem::PumpEvents() {
  // Controller events stay in SDL's queue for the game controllers, which take their own.
  Sdl().PumpEvents();
  SDL_Event event;
  while (Sdl().PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_CONTROLLERAXISMOTION - 1) > 0 ||
         Sdl().PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEREMAPPED + 1, SDL_LASTEVENT) > 0) {
    if (event.type == SDL_QUIT) {
      if (engine_) engine_->RequestQuit();
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
    // Touches, the mouse, keys and focus are the input system's.
    if (engine_) engine_->GetInput().HandleSdlEvent(event);
  }
}

void RenderSystem::Draw() {
  drawnThisFrame_ = false;
  if (window_ && engine_ && engine_->GetInput().GetKeyDown(Key::F11)) {
    window_->ToggleFullScreen();
    if (fullScreenChanged_) fullScreenChanged_(window_->IsFullScreen());
  }
  Camera* camera = MainCamera();
  CollectSprites(camera, &visibilityChanges_);
  if (!drawOnlyForCaptures_ || Screen::CapturePending()) DrawFrame(camera);
  for (auto [sprite, visible] : visibilityChanges_) {
    // A handler may have switched a later sprite off already; it stays hidden then.
    if (!visible || sprite->InIndex()) sprite->SetVisible(visible);
  }
  visibilityChanges_.clear();
}

// The sprites in view come from the scene's index; the changes of visibility are reported in the
// order the sprites were enabled.
void RenderSystem::CollectSprites(Camera* camera, std::vector<std::pair<SpriteRenderer*, bool>>* visibilityChanges) {
  inView_.clear();
  if (visibilityChanges) visibilityChanges->clear();
  if (!engine_) return;
  SpriteIndex& index = SpriteRenderer::Index(engine_->GetScene());
  if (camera) index.Collect(textures_, camera->ViewRect(), inView_);
  if (!visibilityChanges) return;
  for (SpriteRenderer* sprite : inView_)
    if (!sprite->IsVisible()) visibilityChanges->emplace_back(sprite, true);
  for (SpriteRenderer* sprite : index.Shown())
    if (!camera || !index.InLastView(*sprite)) visibilityChanges->emplace_back(sprite, false);
  std::sort(visibilityChanges->begin(), visibilityChanges->end(),
            [](const auto& a, const auto& b) { return a.first->EnableOrder() < b.first->EnableOrder(); });
}

void RenderSystem::DrawFrame(Camera* camera) {
  SyncScreenSize();
  // Made here, not when the sprites are collected: a run that draws only for captures mostly
  // needs no list at all. Kept placements change only when sprites are collected again.
  drawList_.clear();
  for (SpriteRenderer* sprite : inView_) drawList_.push_back({sprite, sprite->KeptPlacement(), sprite->KeptZ()});
  SortDrawList();
  renderer_->Clear(camera ? camera->BackgroundColor() : Color::Black());
  if (camera) DrawBackdrop(*camera);
  if (camera) {
    float pixelsPerUnit = camera->PixelsPerUnit();
    for (const DrawKey& key : drawKeys_) {
      const Entry& e = drawList_[key.at];
      const auto& p = e.placement;
      const Texture& texture = *e.sprite->CurrentTexture();
      Vector2 at = camera->WorldToScreenPoint({p.pivotPosition, 0.0f});
      float w = p.size.x * pixelsPerUnit, h = p.size.y * pixelsPerUnit;
      RectF destination{at.x - p.pivot.x * w, at.y - p.pivot.y * h, w, h};
      RectF source{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
      renderer_->DrawTexture(texture, source, destination, p.angleDegrees, p.pivot, e.sprite->GetColor(), p.flipX, p.flipY);
    }
  }
  // Ordered by insertion, which keeps equal orders as added and needs no buffer (there are few).
  layers_.assign(Layers().begin(), Layers().end());
  for (size_t i = 1; i < layers_.size(); ++i)
    for (size_t j = i; j > 0 && layers_[j]->LayerOrder() < layers_[j - 1]->LayerOrder(); --j) std::swap(layers_[j], layers_[j - 1]);
  for (DrawLayer* layer : layers_) layer->DrawLayerContents(*renderer_);
  drawnThisFrame_ = true;
}

// By sorting order, then larger z first, then creation order. Each sprite's place is packed into
// numbers once, and the sort starts from the order of the last one: from one frame to the next
// few sprites come, go or change place, so putting the rest in order costs little. Should many have
// changed, a full sort takes over.
void RenderSystem::SortDrawList() {
  constexpr uint32_t kNone = ~uint32_t{0};
  ++sorts_;
  keysByEntry_.clear();
  byLastRank_.assign(lastSorted_, kNone);
  fresh_.clear();
  for (size_t i = 0; i < drawList_.size(); ++i) {
    const Entry& e = drawList_[i];
    float z = e.z == 0.0f ? 0.0f : e.z; // -0 and +0 are one place
    uint32_t bits = std::bit_cast<uint32_t>(z);
    uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u; // grows with z
    uint32_t order = static_cast<uint32_t>(e.sprite->SortingOrder()) ^ 0x80000000u;
    uint64_t place = (static_cast<uint64_t>(order) << 32) | ~ascending;
    keysByEntry_.push_back({place, e.sprite->CreationOrder(), static_cast<uint32_t>(i)});
    bool rankedLastTime = e.sprite->drawRankSort_ + 1 == sorts_ && e.sprite->drawRank_ < lastSorted_;
    if (rankedLastTime) byLastRank_[e.sprite->drawRank_] = static_cast<uint32_t>(i);
    else fresh_.push_back(static_cast<uint32_t>(i));
  }
  drawKeys_.clear();
  for (uint32_t at : byLastRank_)
    if (at != kNone) drawKeys_.push_back(keysByEntry_[at]);
  for (uint32_t at : fresh_) drawKeys_.push_back(keysByEntry_[at]);
  auto before = [](const DrawKey& a, const DrawKey& b) {
    return a.place != b.place ? a.place < b.place : a.creation < b.creation;
  };
  // Insertion sort within a budget of moves.
  size_t moves = 0, budget = 4 * drawKeys_.size() + 64;
  bool overBudget = false;
  for (size_t i = 1; i < drawKeys_.size() && !overBudget; ++i) {
    DrawKey key = drawKeys_[i];
    size_t j = i;
    for (; j > 0 && before(key, drawKeys_[j - 1]); --j) {
      drawKeys_[j] = drawKeys_[j - 1];
      if (++moves > budget) {
        overBudget = true;
        --j;
        break;
      }
    }
    drawKeys_[j] = key;
  }
  if (overBudget) std::sort(drawKeys_.begin(), drawKeys_.end(), before);
  for (size_t rank = 0; rank < drawKeys_.size(); ++rank) {
    SpriteRenderer* sprite = drawList_[drawKeys_[rank].at].sprite;
    sprite->drawRank_ = static_cast<uint32_t>(rank);
    sprite->drawRankSort_ = sorts_;
  }
  lastSorted_ = drawKeys_.size();
}

void RenderSystem::DrawBackdrop(const Camera& camera) {
  const Camera::Backdrop& backdrop = camera.GetBackdrop();
  if (backdrop.picture.empty() || backdrop.tileSize.x <= 0.0f || backdrop.tileSize.y <= 0.0f) return;
  auto texture = textures_.Picture(backdrop.picture);
  if (!texture) return;
  RectF view = camera.ViewRect();
  Vector2 tile = backdrop.tileSize;
  // The repeats keep the phase of the tile centred on tileCentre, so they meet the scene's own tiles.
  float firstX = backdrop.tileCentre.x - tile.x * 0.5f, firstY = backdrop.tileCentre.y - tile.y * 0.5f;
  firstX += std::floor((view.x - firstX) / tile.x) * tile.x;
  firstY += std::floor((view.y - firstY) / tile.y) * tile.y;
  float ppu = camera.PixelsPerUnit();
  RectF source{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  for (float y = firstY; y < view.y + view.h; y += tile.y) {
    for (float x = firstX; x < view.x + view.w; x += tile.x) {
      Vector2 corner = camera.WorldToScreenPoint({x, y, 0.0f});
      // Whole pixels, so neighbouring repeats meet without a seam.
      float left = std::floor(corner.x), bottom = std::floor(corner.y);
      RectF destination{left, bottom, std::ceil(corner.x + tile.x * ppu) - left, std::ceil(corner.y + tile.y * ppu) - bottom};
      renderer_->DrawTexture(*texture, source, destination, 0.0f, {0.5f, 0.5f}, Color::White(), false, false);
    }
  }
}

void RenderSystem::EndOfFrame() {
  auto captures = Screen::TakeCaptures();
  if (!captures.empty() && !drawnThisFrame_) DrawFrame(MainCamera());
  WriteCaptures(captures);
  if (drawnThisFrame_) renderer_->Present();
}

bool RenderSystem::CaptureNow(const std::filesystem::path& file) {
  Camera* camera = MainCamera();
  CollectSprites(camera, nullptr);
  DrawFrame(camera);
  return WriteCaptures({file});
}

bool RenderSystem::WriteCaptures(const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return true;
  bool allWritten = true;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  bool read = renderer_->ReadPixels(rgba, width, height);
  for (const auto& file : files) {
    std::string error = read ? "" : "this output has no pixels";
    if (read && PngFile::Write(file, rgba, width, height, error)) Log::Info("Screen captured to \"" + file.string() + "\"");
    else {
      Log::Error("Screen capture to \"" + file.string() + "\" failed: " + error);
      allWritten = false;
    }
  }
  return allWritten;
}

} // namespace eng
