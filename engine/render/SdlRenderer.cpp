/*
 * Draws textures and rectangles through SDL, either into a window or into a surface in memory. The
 * window path has its renderer from the start, while the offscreen path records only a size, and
 * Ready makes surface and renderer when drawing, clearing, reading back or creating a texture
 * first needs them. Clear should open a frame because it refreshes the height with which later
 * draws turn y-up coordinates into SDL's y-down ones. Textures hold a weak reference to alive_,
 * which DestroyRenderer drops, so they can tell when their handles have gone with the renderer.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/SdlImageFunctions.h"
#include "engine/render/SdlTexture.h"

namespace eng {
namespace {

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp
// keeps the cast within 0..255.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// An upright copy snapped to whole pixels by its edges rather than by its position and size, so
// pieces that share an edge (the parts of a sliced picture) still share it after rounding: the
// software renderer truncates position and size apart and would open a one-pixel seam.
SDL_FRect SnappedToPixels(const SDL_FRect& r) {
  // A piece at x 0.4 and 10.2 wide ends at 10.6, so it covers 0 to 11; its neighbour starting at
  // 10.6 also rounds to 11, leaving neither gap nor overlap.
  float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

// The text is copied because SDL may overwrite its error buffer in a later call.
std::string SdlError() { return Sdl().GetError(); }

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool software, std::string& error) {
  // Making the renderer (loading the graphics driver) is most of a window's start-up: the log says
  // how long it took, so the rest of the start can be told apart.
  auto started = std::chrono::steady_clock::now();
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    // With vertical sync asked for, Present waits for the display, which paces the frames. The
    // software fallback below is made without that flag.
    renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
      Log::Warning("No accelerated renderer (" + SdlError() + "); drawing with the software renderer");
      software = true;
    }
  }
  if (!renderer) renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = "cannot create a renderer for the window: " + SdlError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (Sdl().GetRendererInfo(renderer, &info) == 0) {
    // SDL can hand back a software renderer on its own account, so the flag follows what was
    // really made and not what was asked for.
    if (info.flags & SDL_RENDERER_SOFTWARE) software = true;
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Info(std::string("Drawing with SDL's ") + info.name + " renderer (made in " + std::to_string(took.count()) + " ms)");
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, software));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot create an offscreen picture of " + std::to_string(width) + " x " + std::to_string(height);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(width, height));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {
  Sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  outputHeight_ = OutputSize().y;
}

// Makes no SDL call: the size alone is enough to answer OutputSize and to flip y until Ready makes
// the surface.
SdlRenderer::SdlRenderer(int width, int height)
    : software_(true), offscreen_(true), offscreenWidth_(width), offscreenHeight_(height),
      outputHeight_(static_cast<float>(height)) {}

bool SdlRenderer::Ready() {
  if (renderer_) return true;
  if (!offscreen_ || offscreenFailed_) return false;
  std::string error;
  // When SDL's functions are not available the error stays empty, so no line is logged here; a
  // failed surface or renderer does fill it. Either way offscreenFailed_ stops further attempts.
  if (SdlFunctions::Get() && MakeOffscreen(offscreenWidth_, offscreenHeight_, error)) return true;
  offscreenFailed_ = true;
  if (!error.empty()) Log::Error("Nothing can be drawn: " + error);
  return false;
}

bool SdlRenderer::MakeOffscreen(int width, int height, std::string& error) {
  SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = "cannot create an offscreen picture of " + std::to_string(width) + " x " + std::to_string(height) + ": " + SdlError();
    return false;
  }
  SDL_Renderer* renderer = Sdl().CreateSoftwareRenderer(surface);
  if (!renderer) {
    Sdl().FreeSurface(surface);
    error = "cannot create the offscreen renderer: " + SdlError();
    return false;
  }
  Sdl().SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Members change only after both new objects exist, so a failure keeps the old sizes. The old
  // surface can go now because ResizeOffscreen has already destroyed the renderer that drew into
  // it.
  if (surface_) Sdl().FreeSurface(surface_);
  surface_ = surface;
  renderer_ = renderer;
  offscreenWidth_ = width;
  offscreenHeight_ = height;
  outputHeight_ = static_cast<float>(height);
  return true;
}

SdlRenderer::~SdlRenderer() {
  // The renderer goes before the surface it draws into. If nothing was ever drawn offscreen, both
  // are null and SDL is not called.
  DestroyRenderer();
  if (surface_) Sdl().FreeSurface(surface_);
}

void SdlRenderer::DestroyRenderer() {
  // Dropped before the renderer frees its textures: from here on every SdlTexture made with it
  // reports a null handle and skips its own destroy call.
  alive_.reset();
  if (renderer_) Sdl().DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

bool SdlRenderer::ResizeOffscreen(int width, int height, std::string& error) {
  if (!offscreen_ || (offscreenWidth_ == width && offscreenHeight_ == height)) return true;
  if (!surface_) {
    // Nothing drawn yet: the surface is made at the new size when it is first needed.
    offscreenWidth_ = width;
    offscreenHeight_ = height;
    outputHeight_ = static_cast<float>(height);
    return true;
  }
  // A software renderer draws into one surface for good; the new size needs a new renderer, and
  // textures made by the old one must be made again (the render system clears its cache).
  DestroyRenderer();
  // A fresh token for textures of the new renderer; those of the old one still watch the dropped
  // token and stay expired.
  alive_ = std::make_shared<int>(0);
  if (!MakeOffscreen(width, height, error)) {
    error = "cannot resize the offscreen picture: " + error;
    return false;
  }
  return true;
}

Vector2 SdlRenderer::OutputSize() const {
  if (offscreen_) return {static_cast<float>(offscreenWidth_), static_cast<float>(offscreenHeight_)};
  int w = 0, h = 0;
  Sdl().GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::filesystem::path& file) {
  // An offscreen output draws only for screen captures: a PNG waits for its first draw, with its
  // size from its header meanwhile.
  if (IsOffscreen()) {
    PictureHeader header;
    std::string error;
    switch (PictureHeader::Read(file, header, &error)) {
    case PictureHeader::Result::Read:
      return std::make_shared<SdlTexture>(file, header.width, header.height, std::weak_ptr<void>(alive_));
    case PictureHeader::Result::Broken:
      Log::Error("Cannot read the picture \"" + file.string() + "\": " + error);
      return nullptr;
    case PictureHeader::Result::NotPng: break;
    }
  }
  // Reached for a window, and offscreen for a file that is not a PNG. Such a file is decoded at
  // once, which also makes the offscreen surface through Ready.
  int width = 0, height = 0;
  SDL_Texture* handle = Decode(file, width, height);
  if (!handle) return nullptr;
  return std::make_shared<SdlTexture>(handle, width, height, std::weak_ptr<void>(alive_));
}

SDL_Texture* SdlRenderer::Decode(const std::filesystem::path& file, int& width, int& height) {
  std::string error;
  SDL_Surface* loaded = SdlImageFunctions::Decode(file, error);
  if (!loaded) {
    Log::Error("Cannot read the picture \"" + file.string() + "\": " + error);
    return nullptr;
  }
  // Whatever pixel format the file had, the bytes must match the RGBA32 texture that MakeHandle
  // fills. The decoded surface is no longer needed after this, whether or not the conversion
  // worked.
  SDL_Surface* rgba = Sdl().ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  Sdl().FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Cannot convert the picture \"" + file.string() + "\": " + SdlError());
    return nullptr;
  }
  width = rgba->w;
  height = rgba->h;
  SDL_Texture* handle = MakeHandle(width, height, static_cast<const uint8_t*>(rgba->pixels));
  // The texture has its own copy of the pixels by now, so the surface is freed even when the
  // handle is null.
  Sdl().FreeSurface(rgba);
  return handle;
}

SDL_Texture* SdlRenderer::MakeHandle(int width, int height, const uint8_t* rgba) {
  if (!Ready()) return nullptr;
  SDL_Texture* texture = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error("Cannot create a texture of " + std::to_string(width) + " x " + std::to_string(height) + ": " + SdlError());
    return nullptr;
  }
  // Rows are taken as packed, 4 bytes a pixel: a picture 100 wide has 400 bytes to a row.
  Sdl().UpdateTexture(texture, nullptr, rgba, width * 4);
  Sdl().SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  Sdl().SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
  SDL_Texture* texture = MakeHandle(width, height, rgba);
  if (!texture) return nullptr;
  return std::make_shared<SdlTexture>(texture, width, height, std::weak_ptr<void>(alive_));
}

SDL_Texture* SdlRenderer::HandleOf(const SdlTexture& texture) {
  if (!texture.PendingFile().empty()) {
    // Decoded once, at its first draw; a picture that cannot be decoded is told once and skipped.
    int width = 0, height = 0;
    // A null result clears the pending path too, so the next draw goes straight to Handle, gets
    // null and draws nothing.
    texture.Decoded(Decode(texture.PendingFile(), width, height));
  }
  return texture.Handle();
}

void SdlRenderer::DrawTexture(const Texture& texture, RectF source, RectF destination, float angleDegrees,
                              Vector2 pivot, Color tint, bool flipX, bool flipY) {
  // Only an SdlTexture carries a handle this renderer can use; other kinds of texture, and expired
  // or undecodable ones, are skipped without a message.
  const auto* own = dynamic_cast<const SdlTexture*>(&texture);
  SDL_Texture* handle = own ? HandleOf(*own) : nullptr;
  if (!handle) return;
  // SDL keeps these tints on the texture, so they are set for every draw, untinted ones included;
  // otherwise the last draw's tint would remain.
  Sdl().SetTextureColorMod(handle, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  Sdl().SetTextureAlphaMod(handle, ToByte(tint.a));
  // Source edges are cut to whole texture pixels: 10.7 becomes 10.
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w), static_cast<int>(source.h)};
  float outputHeight = outputHeight_;
  // The bottom-left origin becomes SDL's top-left one: on an output 960 high, a rectangle at y 100
  // and 50 high starts 960 - 100 - 50 = 810 from the top.
  SDL_FRect dst{destination.x, outputHeight - destination.y - destination.h, destination.w, destination.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDegrees == 0.0f && flip == 0) {
    SDL_FRect snapped = SnappedToPixels(dst);
    Sdl().RenderCopyF(renderer_, handle, &src, &snapped);
    return;
  }
  // SDL turns clockwise on a y-down output about a point measured from the destination's top left.
  SDL_FPoint centre{pivot.x * destination.w, (1.0f - pivot.y) * destination.h};
  // The pivot is flipped in y as well: for a 40 x 80 destination, pivot (0.5, 0.25) becomes the
  // point (20, 60).
  Sdl().RenderCopyExF(renderer_, handle, &src, &dst, -angleDegrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(RectF destination, Color color) {
  if (!Ready()) return;
  Sdl().SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  float outputHeight = outputHeight_;
  SDL_FRect rect{destination.x, outputHeight - destination.y - destination.h, destination.w, destination.h};
  Sdl().RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::Clear(Color color) {
  // A window may have changed size since the last frame, so the height is read again before
  // anything is drawn with it.
  outputHeight_ = OutputSize().y;
  if (!Ready()) return;
  Sdl().SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
  Sdl().RenderClear(renderer_);
}

void SdlRenderer::Present() {
  // An offscreen picture has nothing to show it on; ReadPixels takes it from the surface, and
  // renderer_ may still be null here.
  if (!offscreen_) Sdl().RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Vector2 size = OutputSize();
  width = static_cast<int>(size.x);
  height = static_cast<int>(size.y);
  // Sized and zeroed before the check, so a caller that gets false because nothing can be drawn
  // still has a buffer matching width and height.
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  if (!Ready()) return false;
  if (Sdl().RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Error("Cannot read the drawn picture back: " + SdlError());
    return false;
  }
  return true;
}

} // namespace eng
