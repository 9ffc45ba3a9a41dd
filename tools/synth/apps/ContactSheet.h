#pragma once

#include "AudioClip.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

// A picture of many clips, each a tile with its name, length, waveform and spectrogram (log frequency).
// A tile may span several columns (the themes take a whole row, so their bars can be told apart).
class ContactSheet {
 public:
  static constexpr int kTileWidth = 320;
  static constexpr int kTileHeight = 150;

  // spans: the width in columns of each tile, in the order they will be added.
  ContactSheet(const std::vector<int>& spans, int columns, const std::filesystem::path& fontFile);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  void addTile(const std::string& label, const AudioClip& clip);
  void addMissingTile(const std::string& label);
  void save(const std::filesystem::path& pngFile) const;

 private:
  SDL_Rect nextTile();
  void layOut(const std::vector<int>& spans);
  void drawLabel(const std::string& text, int x, int y, SDL_Color colour);
  void drawWaveform(const std::vector<float>& mono, SDL_Rect area);
  void drawSpectrogram(const std::vector<float>& mono, int sampleRate, SDL_Rect area);
  void fill(SDL_Rect area, Uint32 colour);
  void plot(int x, int y, Uint32 colour);

  int columns_;
  std::size_t placed_ = 0;
  std::vector<SDL_Rect> tiles_;
  SDL_Surface* surface_ = nullptr;
  TTF_Font* font_ = nullptr;
};
