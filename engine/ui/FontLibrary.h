#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "engine/ui/TextStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct SdlTtfFunctions;

// The interface's typeface, DejaVu Sans (regular and bold), opened once per pixel size, and the
// text rendering on top of it (SDL_ttf, loaded when the first text is drawn). Without the font
// files or the library every label draws nothing, and the log says so once.
class FontLibrary {
public:
  static FontLibrary& Instance();
  ~FontLibrary();

  // Renders a text; empty (0 x 0) for an empty text or when the font is missing.
  RenderedText Render(const TextStyle& style);
  bool Available();

  // Where the font file is: the standard Debian path, else what fontconfig answers.
  static std::optional<std::filesystem::path> FindFontFile(bool bold);

private:
  FontLibrary() = default;
  TTF_Font* Font(int pixelSize, bool bold);
  bool Init();

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::optional<std::filesystem::path> files_[2];
  const SdlTtfFunctions* ttf_ = nullptr;
  bool initTried_ = false;
  bool ready_ = false;
};

} // namespace eng
