/*
 * Draws a grid of audio tiles into one SDL surface in memory and saves it as a PNG. The
 * constructor works out the position of every tile from the spans, sizes the surface to fit and
 * opens the font. Each add call then takes the next position, so tiles must be added in the order
 * of their spans. One mono mix per clip feeds both the waveform and the spectrogram.
 */
#include "ContactSheet.h"

#include "Spectrogram.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kLabelHeight = 20;
constexpr int kWaveHeight = 50;
constexpr double kLowestHz = 50.0;
constexpr double kHighestHz = 16000.0;
constexpr double kShownRangeDb = 80.0;

// Dark blue through red to pale yellow as a bin grows louder.
SDL_Color heat(double x) {
  x = std::clamp(x, 0.0, 1.0);
  // The curves leave the 0 to 1 range, so they are clamped before the cast to 8 bits: red is -0.1
  // at x = 0 and 1.5 at x = 1.
  const auto channel = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0); };
  return {channel(1.6 * x - 0.1), channel(1.8 * x * x - 0.15), channel(0.35 + 0.9 * x - 1.6 * x * x + 0.9 * x * x * x * x),
          255};
}

}  // namespace

// Fills rows from the left and starts a new one when a tile does not fit, leaving the rest of the
// old row empty. With 6 columns, spans of 1, 1, 6 and 1 take two places in row 0, the whole of row
// 1 and the first place in row 2.
void ContactSheet::layOut(const std::vector<int>& spans) {
  int column = 0;
  int row = 0;
  for (int span : spans) {
    span = std::clamp(span, 1, columns_);
    if (column + span > columns_) {
      column = 0;
      ++row;
    }
    tiles_.push_back({column * kTileWidth, row * kTileHeight, span * kTileWidth, kTileHeight});
    column += span;
  }
}

ContactSheet::ContactSheet(const std::vector<int>& spans, int columns, const std::filesystem::path& fontFile)
    : columns_(columns) {
  layOut(spans);
  // Tiles are placed row by row, so the last one is in the lowest row. A sheet with no tiles still
  // gets the height of one row.
  const int height = tiles_.empty() ? kTileHeight : tiles_.back().y + kTileHeight;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, columns * kTileWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) throw std::runtime_error(std::string("cannot make the picture: ") + SDL_GetError());
  fill({0, 0, surface_->w, surface_->h}, SDL_MapRGB(surface_->format, 24, 24, 28));
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
  font_ = TTF_OpenFont(fontFile.string().c_str(), 13);
  if (!font_) throw std::runtime_error(fontFile.string() + ": cannot open the font");
}

ContactSheet::~ContactSheet() {
  // The font has to be closed while the font library is still running, so this comes before
  // TTF_Quit.
  if (font_) TTF_CloseFont(font_);
  TTF_Quit();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Rect ContactSheet::nextTile() {
  if (placed_ >= tiles_.size()) throw std::logic_error("more tiles added than laid out");
  return tiles_[placed_++];
}

void ContactSheet::fill(SDL_Rect area, Uint32 colour) { SDL_FillRect(surface_, &area, colour); }

void ContactSheet::plot(int x, int y, Uint32 colour) {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  // The pitch is a row's length in bytes and may include padding, so the row is found with a byte
  // pointer and only the column with a 32-bit one.
  auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
  reinterpret_cast<Uint32*>(row)[x] = colour;
}

void ContactSheet::drawLabel(const std::string& text, int x, int y, SDL_Color colour) {
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), colour);
  if (!rendered) return;
  SDL_Rect where{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, surface_, &where);
  SDL_FreeSurface(rendered);
}

void ContactSheet::drawWaveform(const std::vector<float>& mono, SDL_Rect area) {
  fill(area, SDL_MapRGB(surface_->format, 12, 16, 20));
  const Uint32 wave = SDL_MapRGB(surface_->format, 110, 220, 150);
  const Uint32 axis = SDL_MapRGB(surface_->format, 60, 70, 80);
  const int middle = area.y + area.h / 2;
  for (int x = 0; x < area.w; ++x) plot(area.x + x, middle, axis);
  const double perColumn = static_cast<double>(mono.size()) / area.w;
  for (int x = 0; x < area.w; ++x) {
    const auto begin = static_cast<std::size_t>(x * perColumn);
    // Each column covers at least one sample, so a clip with fewer samples than columns has no
    // gaps: 100 samples over 312 columns make columns 0 to 3 all show sample 0.
    const auto end = std::max(begin + 1, static_cast<std::size_t>((x + 1) * perColumn));
    // Starting both at 0 makes every bar touch the axis, even where the samples all have one sign.
    float low = 0.0f, high = 0.0f;
    for (std::size_t i = begin; i < std::min(end, mono.size()); ++i) {
      low = std::min(low, mono[i]);
      high = std::max(high, mono[i]);
    }
    const int top = middle - static_cast<int>(high * (area.h / 2 - 1));
    const int bottom = middle - static_cast<int>(low * (area.h / 2 - 1));
    for (int y = top; y <= bottom; ++y) plot(area.x + x, y, wave);
  }
}

void ContactSheet::drawSpectrogram(const std::vector<float>& mono, int sampleRate, SDL_Rect area) {
  const Spectrogram spectrogram(mono, sampleRate, 1024, 256);
  if (spectrogram.frameCount() == 0) return;
  // Levels are relative to the clip's own loudest bin, so quiet and loud clips use the same
  // colours. The small floor prevents a division by zero for silence.
  float loudest = 1e-12f;
  for (int f = 0; f < spectrogram.frameCount(); ++f) {
    for (float p : spectrogram.frame(f)) loudest = std::max(loudest, p);
  }
  const double ratio = std::log(kHighestHz / kLowestHz);
  for (int x = 0; x < area.w; ++x) {
    const int frameIndex = std::min(spectrogram.frameCount() - 1, x * spectrogram.frameCount() / area.w);
    const auto& bins = spectrogram.frame(frameIndex);
    for (int y = 0; y < area.h; ++y) {
      // Equal steps in y are equal frequency ratios: the bottom row is 50 Hz, the top row 16000
      // Hz, and halfway up is about 894 Hz.
      const double hz = kLowestHz * std::exp(ratio * (area.h - 1 - y) / (area.h - 1));
      // At low sample rates the axis reaches beyond the last bin, which is then repeated up to the
      // top.
      const auto bin = std::min(bins.size() - 1, static_cast<std::size_t>(hz / spectrogram.binHz()));
      const double db = 10.0 * std::log10(std::max(bins[bin], 1e-20f) / loudest);
      // The loudest bin maps to 1, -40 dB to 0.5 and -80 dB to 0; heat clamps whatever is quieter.
      const SDL_Color c = heat(1.0 + db / kShownRangeDb);
      plot(area.x + x, area.y + y, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
    }
  }
}

void ContactSheet::addTile(const std::string& label, const AudioClip& clip) {
  const SDL_Rect tile = nextTile();
  const std::vector<float> mono = clip.mono();
  drawLabel(label, tile.x + 4, tile.y + 3, {235, 235, 235, 255});
  const int inner = tile.w - 8;
  drawWaveform(mono, {tile.x + 4, tile.y + kLabelHeight, inner, kWaveHeight});
  const int spectrumTop = tile.y + kLabelHeight + kWaveHeight + 2;
  drawSpectrogram(mono, clip.sampleRate, {tile.x + 4, spectrumTop, inner, tile.y + tile.h - 4 - spectrumTop});
}

// Uses up a position just as a drawn clip does, so the tiles after it still match their spans.
void ContactSheet::addMissingTile(const std::string& label) {
  const SDL_Rect tile = nextTile();
  drawLabel(label + " (missing)", tile.x + 4, tile.y + 3, {255, 90, 90, 255});
}

void ContactSheet::save(const std::filesystem::path& pngFile) const {
  if (IMG_SavePNG(surface_, pngFile.string().c_str()) != 0) {
    throw std::runtime_error(pngFile.string() + ": cannot write (" + IMG_GetError() + ")");
  }
}
