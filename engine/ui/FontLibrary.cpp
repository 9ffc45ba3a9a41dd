/*
 * Turns a styled string into a buffer of RGBA pixels with SDL_ttf. Render asks Font for an open
 * font of the wanted size and weight, and Font goes through Init, which finds the files, loads the
 * library and starts it. The outcome of Init is kept, so a failed start is not tried again.
 * Rendered surfaces pass through AsRgba and Copy into plain pixels that need no SDL cleanup, and
 * an outlined text is two such renders blended by Composite. Open fonts are shared through one map
 * until the destructor closes them.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/ui/SdlTtfFunctions.h"

namespace eng {

namespace {

constexpr const char* kStandardFolder = "/usr/share/fonts/truetype/dejavu/";

// The pattern goes into a shell command between single quotes, so it must not contain one itself.
// The format prints the bare path with no newline, which lets the joined output serve as a path as
// it stands.
std::optional<std::filesystem::path> AskFontconfig(const char* pattern) {
  std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::array<char, 512> buffer{};
  std::string answer;
  while (fgets(buffer.data(), buffer.size(), pipe.get())) answer += buffer.data();
  // fontconfig always answers with something; only DejaVu Sans itself will do.
  std::filesystem::path file(answer);
  // An empty answer, as when fc-match is not installed, fails this test too.
  if (file.filename().string().rfind("DejaVuSans", 0) != 0) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

SDL_Color ToSdl(Color c) {
  // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5, stored as 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Alpha is fixed at 255, so c.a has no effect on the rendered text.
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Takes ownership of the surface and frees it once converted. The result is null for a null
// surface or a failed conversion, so callers test it. RGBA32 puts the bytes in r, g, b, a order on
// any machine, which Copy and Composite rely on.
SurfacePtr AsRgba(SDL_Surface* surface) {
  if (!surface) return {nullptr, Sdl().FreeSurface};
  SDL_Surface* converted = Sdl().ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  Sdl().FreeSurface(surface);
  return {converted, Sdl().FreeSurface};
}

// Source-over of one RGBA picture onto another at an offset (the fill onto its outline).
void Composite(RenderedText& below, const RenderedText& above, int dx, int dy) {
  for (int y = 0; y < above.height; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= below.height) continue;
    for (int x = 0; x < above.width; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= below.width) continue;
      const uint8_t* s = &above.rgba[(static_cast<size_t>(y) * above.width + x) * 4];
      uint8_t* d = &below.rgba[(static_cast<size_t>(ty) * below.width + tx) * 4];
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // Colours are not premultiplied, so each is weighted by its alpha and divided by the joint
      // alpha. With both alphas near 0.5, oa is 0.75, and 200 over 100 gives (100 + 25) / 0.75,
      // about 166.
      float oa = sa + da * (1.0f - sa);
      for (int c = 0; c < 3; ++c) {
        float v = oa > 0.0f ? (s[c] * sa + d[c] * da * (1.0f - sa)) / oa : 0.0f;
        d[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
      }
      d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    }
  }
}

RenderedText Copy(SDL_Surface* s) {
  RenderedText out;
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  Sdl().LockSurface(s);
  // Goes row by row because a surface's pitch may exceed width * 4, while the output has no
  // padding.
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4, out.rgba.data() + static_cast<size_t>(y) * s->w * 4);
  Sdl().UnlockSurface(s);
  return out;
}

} // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() {
  // Without a successful Init there are no fonts to close and ttf_ may be null. Fonts are closed
  // before Quit, which shuts down the library they depend on.
  if (!ready_) return;
  for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
  fonts_.clear();
  ttf_->Quit();
}

std::optional<std::filesystem::path> FontLibrary::FindFontFile(bool bold) {
  std::filesystem::path standard = std::string(kStandardFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::error_code ec;
  if (std::filesystem::is_regular_file(standard, ec)) return standard;
  return AskFontconfig(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans");
}

bool FontLibrary::Init() {
  if (initTried_) return ready_;
  initTried_ = true;
  files_[0] = FindFontFile(false);
  files_[1] = FindFontFile(true);
  if (!files_[0]) {
    Log::Error("Font DejaVu Sans not found (install fonts-dejavu-core); interface labels show no text");
    return false;
  }
  // Bold falls back to the regular face, so both entries hold a path once ready_ is set.
  if (!files_[1]) files_[1] = files_[0];
  ttf_ = SdlTtfFunctions::Get();
  if (!ttf_) return false; // the loader has said why
  if (ttf_->WasInit() == 0 && ttf_->Init() != 0) {
    Log::Error(std::string("Cannot start the text renderer: ") + Sdl().GetError() + "; interface labels show no text");
    return false;
  }
  ready_ = true;
  return true;
}

bool FontLibrary::Available() { return Init(); }

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
  // Init comes first because ttf_ and files_ are only usable after it succeeds.
  if (!Init() || pixelSize <= 0) return nullptr;
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = ttf_->OpenFont(files_[bold ? 1 : 0]->c_str(), pixelSize);
  if (!font) Log::Error("Cannot open font " + files_[bold ? 1 : 0]->string() + ": " + Sdl().GetError());
  // A failed open is stored as null too, so the error is logged once per size and weight.
  fonts_[key] = font;
  return font;
}

RenderedText FontLibrary::Render(const TextStyle& style) {
  if (style.text.empty()) return {};
  TTF_Font* font = Font(style.pixelSize, style.bold);
  if (!font) return {};
  static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  // The alignment's numeric value is the index, so kAlign must keep the order of that enum.
  ttf_->SetFontWrappedAlign(font, kAlign[static_cast<int>(style.alignment)]);
  // A negative width would become a huge unsigned number; 0 makes SDL_ttf break only at newlines.
  auto wrap = static_cast<Uint32>(std::max(style.wrapWidth, 0));
  SurfacePtr fill = AsRgba(ttf_->RenderUTF8_Blended_Wrapped(font, style.text.c_str(), ToSdl(style.fill), wrap));
  if (!fill) return {};
  RenderedText text = Copy(fill.get());
  if (style.outlineWidth <= 0) return text;
  ttf_->SetFontOutline(font, style.outlineWidth);
  SurfacePtr outline = AsRgba(ttf_->RenderUTF8_Blended_Wrapped(font, style.text.c_str(), ToSdl(style.outline), wrap));
  // The font is shared through the cache, so the outline is reset before any return, or the next
  // text would be drawn as an outline.
  ttf_->SetFontOutline(font, 0);
  if (!outline) return text;
  RenderedText result = Copy(outline.get());
  // The outline render extends outlineWidth pixels beyond the fill on each side, so a width of 2
  // places the fill at (2, 2).
  Composite(result, text, style.outlineWidth, style.outlineWidth);
  return result;
}

} // namespace eng
