#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// Everything that decides the pixels of a rendered text; two equal styles give equal pictures,
// so a label renders again only when its style changes.
struct TextStyle {
  std::string text;
  int pixelSize = 0;
  bool bold = false;
  int wrapWidth = 0; // pixels; 0 breaks lines only at line feeds
  TextAlignment alignment = TextAlignment::Left;
  int outlineWidth = 0; // pixels
  Color fill = Color::White();
  Color outline = Color::Black();

  bool operator==(const TextStyle&) const = default;
};

// A rendered text: RGBA bytes, rows from the top.
struct RenderedText {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

} // namespace eng

#include "engine/assets/FieldVisitor.h"
ENG_ENUM_NAMES(eng::TextAlignment, "Left", "Center", "Right");
ENG_ENUM_NAMES(eng::TextVerticalAlignment, "Top", "Middle", "Bottom");
