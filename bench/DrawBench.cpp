// Drawing 2,000 sprites of 20 pictures with the software renderer: through our render system
// (sorting, placement, culling, tint), and the same draw calls made straight to SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kPictures = 20;
constexpr int kPictureSize = 48;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kCameraSize = 5.0f;
constexpr float kPixelsPerUnit = 128.0f;

struct SpriteSpec {
  int picture;
  float x, y, z;
  float angle;
  eng::Color tint;
  bool flipX;
};

// The fixed seed gives every caller the same list, so the engine and bare SDL runs draw the same
// sprites. Braced initializers are evaluated left to right, which fixes the order of the random
// draws too; reordering the fields would change the scene.
std::vector<SpriteSpec> Specs() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.8f, 4.8f), z(-5, 5), unit(0, 1);
  std::vector<SpriteSpec> specs;
  for (int i = 0; i < kSprites; ++i) {
    // Every tenth sprite is turned (200 of 2,000) and every seventh flipped (286). 29 are both, so
    // about 457 need the rotating copy and the rest take the plain one.
    bool turned = i % 10 == 0;
    specs.push_back({i % kPictures, x(random), y(random), z(random), turned ? unit(random) * 360.0f : 0.0f,
                     {unit(random), unit(random), unit(random), 1}, i % 7 == 0});
  }
  return specs;
}

// Twenty small pictures in a temp folder, used as the resource root.
class BenchPictures {
public:
  BenchPictures() {
    root_ = std::filesystem::temp_directory_path() / ("crumbtrail-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Sprites");
    for (int i = 0; i < kPictures; ++i) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_RGBA32);
      // With i at most 19, red reaches 228 and blue falls to 27, so both stay within a byte.
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(i * 12), 200, 255 - i * 12, 255));
      // A transparent square in the middle, a quarter of the picture's area, so the pictures hold
      // both opaque and fully transparent pixels.
      SDL_Rect hole{12, 12, 24, 24};
      SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 0, 0, 0, 0));
      IMG_SavePNG(s, File(i).string().c_str());
      SDL_FreeSurface(s);
    }
    eng::Assets::Instance().SetRoots({root_});
  }
  ~BenchPictures() {
    eng::Assets::Instance().SetRoots(eng::Assets::DefaultRoots());
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Resource name without its extension, as SetSprite is given it; File adds the folder and ".png"
  // for direct loading.
  static std::string Path(int i) { return "Sprites/P" + std::to_string(i); }
  std::filesystem::path File(int i) const { return root_ / (Path(i) + ".png"); }

private:
  std::filesystem::path root_;
};

// The benchmark scene drawn through a renderer of the caller's choice.
void DrawScene(benchmark::State& state, std::unique_ptr<eng::Renderer> renderer) {
  eng::Log::SetStandardErrorEnabled(false);
  // Declared before the engine, so it is destroyed after it: the picture folder and resource root
  // outlast the scene that uses them.
  BenchPictures pictures;
  eng::Engine engine;
  auto* render = engine.AddSystem(std::make_unique<eng::RenderSystem>(std::move(renderer), nullptr, false));
  engine.GetScene().CreateObject("Main Camera")->AddComponent<eng::Camera>()->SetOrthographicSize(kCameraSize);
  for (const auto& s : Specs()) {
    auto* o = engine.GetScene().CreateObject("Sprite");
    o->GetTransform().SetPosition({s.x, s.y, s.z});
    o->GetTransform().SetEulerZ(s.angle);
    auto* sprite = o->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(BenchPictures::Path(s.picture));
    sprite->SetColor(s.tint);
    sprite->SetFlipX(s.flipX);
  }
  for (auto _ : state) {
    // Calls the render system directly rather than running a whole engine frame, so component
    // updates stay out of the timing.
    render->Draw();
    render->EndOfFrame();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  eng::Log::SetStandardErrorEnabled(true);
}

void BM_DrawSprites2000(benchmark::State& state) {
  std::string error;
  DrawScene(state, eng::SdlRenderer::Offscreen(kWidth, kHeight, error));
}
BENCHMARK(BM_DrawSprites2000)->Unit(benchmark::kMillisecond);

// What the render system itself costs (placement, culling, visibility, sorting), without pixels.
void BM_DrawSprites2000NullRenderer(benchmark::State& state) {
  DrawScene(state, std::make_unique<eng::NullRenderer>(eng::Vector2{kWidth, kHeight}));
}
BENCHMARK(BM_DrawSprites2000NullRenderer)->Unit(benchmark::kMillisecond);

void BM_DrawSprites2000BareSDL(benchmark::State& state) {
  BenchPictures pictures;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < kPictures; ++i) {
    SDL_Surface* loaded = IMG_Load(pictures.File(i).string().c_str());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, loaded);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_FreeSurface(loaded);
    textures.push_back(t);
  }
  // The same calls in the same order as the render system makes them, worked out once.
  auto specs = Specs();
  // Larger z is drawn first, so smaller z ends up on top; the stable sort keeps equal depths in
  // creation order.
  std::stable_sort(specs.begin(), specs.end(), [](const SpriteSpec& a, const SpriteSpec& b) { return a.z > b.z; });
  // The camera size is half the visible height: 960 / (2 * 5) = 96 screen pixels per unit, which
  // makes a 48-pixel picture 48 / 128 * 96 = 36 pixels wide.
  float pixelsPerUnit = kHeight / (2 * kCameraSize);
  float side = kPictureSize / kPixelsPerUnit * pixelsPerUnit;
  auto byte = [](float c) { return static_cast<Uint8>(c * 255.0f + 0.5f); };
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (const auto& s : specs) {
      SDL_Texture* t = textures[static_cast<size_t>(s.picture)];
      // The tint is state of the texture, which 100 sprites share, so it must be set again before
      // each copy.
      SDL_SetTextureColorMod(t, byte(s.tint.r), byte(s.tint.g), byte(s.tint.b));
      SDL_SetTextureAlphaMod(t, 255);
      SDL_Rect src{0, 0, kPictureSize, kPictureSize};
      // World y points up and SDL's down, hence the minus; half a side moves from the centre to
      // the top left corner. A sprite at (1, 2) lands at 270 + 96 - 18 = 348 across and 480 - 192
      // - 18 = 270 down.
      SDL_FRect dst{kWidth / 2.0f + s.x * pixelsPerUnit - side / 2, kHeight / 2.0f - s.y * pixelsPerUnit - side / 2, side, side};
      if (s.angle == 0.0f && !s.flipX) {
        SDL_RenderCopyF(renderer, t, &src, &dst);
      } else {
        SDL_FPoint centre{side / 2, side / 2};
        // SDL turns clockwise for positive angles, so the world angle is negated.
        SDL_RenderCopyExF(renderer, t, &src, &dst, -s.angle, &centre, s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  // Textures go before their renderer, since destroying it frees them too, and the surface goes
  // last because the software renderer draws into it.
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSprites2000BareSDL)->Unit(benchmark::kMillisecond);

} // namespace
