#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextStyle.h"

namespace eng {

class Renderer;
class Texture;

// A text in an interface rect: DejaVu Sans at a size in canvas units, regular or bold, aligned
// left, centred or right and top, middle or bottom, optionally wrapped at the rect's width and
// outlined. It is rendered to a texture once per change (of text, size on screen or style) and
// drawn tinted by its colour, so colour and alpha changes cost nothing.
class TextLabel : public Graphic {
public:
  TextLabel() { raycastTarget_ = false; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  TextVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void SetVerticalAlignment(TextVerticalAlignment a) { verticalAlignment_ = a; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  bool Bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  void SetOutline(bool on, Color color, float width);

  void Draw(UiDrawContext& context) override;
  void Fields(FieldVisitor& f) override;

private:
  TextStyle StyleFor(float pixelsPerUnit, float rectWidth) const;
  // Whether the picture already made can stand for this style, drawn scaled: only the size differs,
  // the size is on the move and the picture is not much smaller than wanted.
  bool ScaledWillDo(const TextStyle& style) const;

  std::string text_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::Left;
  TextVerticalAlignment verticalAlignment_ = TextVerticalAlignment::Top;
  bool wrap_ = false;
  bool bold_ = false;
  bool outline_ = false;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 2.0f;

  TextStyle rendered_;
  int lastPixelSize_ = 0;  // the size the previous draw wanted
  int drawsAtThisSize_ = 0; // draws since the wanted size last changed
  Renderer* renderedWith_ = nullptr;
  std::shared_ptr<Texture> texture_;
};

} // namespace eng
