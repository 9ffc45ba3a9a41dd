#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

ENG_REGISTER_COMPONENT(TextLabel);

void TextLabel::Fields(FieldVisitor& f) {
  f.Field("text", text_);
  f.Field("fontSize", fontSize_);
  GraphicFields(f);
  f.Field("alignment", alignment_);
  f.Field("verticalAlignment", verticalAlignment_);
  f.Field("wrap", wrap_);
  f.Field("bold", bold_);
  f.Field("outline", outline_);
  f.Field("outlineColor", outlineColor_);
  f.Field("outlineWidth", outlineWidth_);
}

void TextLabel::SetOutline(bool on, Color color, float width) {
  outline_ = on;
  outlineColor_ = color;
  outlineWidth_ = width;
}

TextStyle TextLabel::StyleFor(float pixelsPerUnit, float rectWidth) const {
  TextStyle style;
  style.text = text_;
  style.pixelSize = static_cast<int>(std::lround(fontSize_ * pixelsPerUnit));
  style.bold = bold_;
  style.wrapWidth = wrap_ ? std::max(1, static_cast<int>(rectWidth)) : 0;
  style.alignment = alignment_;
  if (outline_) {
    // The outline is baked with both colours; plain text is white and takes its colour as a tint.
    style.outlineWidth = std::max(1, static_cast<int>(std::lround(outlineWidth_ * pixelsPerUnit)));
    Color fill = DrawColor();
    style.fill = {fill.r, fill.g, fill.b, 1.0f};
    style.outline = outlineColor_;
  }
  return style;
}

void TextLabel::Draw(UiDrawContext& context) {
  RectTransform* rect = Rect();
  if (!rect || text_.empty()) return;
  ScreenQuad quad = ScreenQuad::Of(*rect, context.space);
  TextStyle style = StyleFor(quad.pixelsPerUnit, quad.rect.w);
  if (style.pixelSize <= 0) return;
  drawsAtThisSize_ = style.pixelSize == lastPixelSize_ ? drawsAtThisSize_ + 1 : 0;
  lastPixelSize_ = style.pixelSize;
  bool scaled = renderedWith_ == &context.renderer && ScaledWillDo(style);
  if (!scaled && (!(style == rendered_) || renderedWith_ != &context.renderer)) {
    RenderedText pixels = FontLibrary::Instance().Render(style);
    texture_ = pixels.width > 0 ? context.renderer.CreateTexture(pixels.width, pixels.height, pixels.rgba.data())
                                : nullptr;
    rendered_ = style;
    renderedWith_ = &context.renderer;
  }
  if (!texture_) return;
  // A size on the move (an animated font size) draws the last picture scaled; once the size
  // holds still the text is made again at its own size.
  float scale = scaled ? static_cast<float>(style.pixelSize) / static_cast<float>(rendered_.pixelSize) : 1.0f;
  float w = static_cast<float>(texture_->Width()) * scale, h = static_cast<float>(texture_->Height()) * scale;
  static constexpr float kAlongX[] = {0.0f, 0.5f, 1.0f};
  static constexpr float kAlongY[] = {1.0f, 0.5f, 0.0f};
  float x = (quad.rect.w - w) * kAlongX[static_cast<int>(alignment_)];
  float y = (quad.rect.h - h) * kAlongY[static_cast<int>(verticalAlignment_)];
  Color tint = DrawColor();
  if (outline_) tint = {1.0f, 1.0f, 1.0f, tint.a};
  ScreenQuad part = quad.Part({x, y, w, h});
  if (part.angle == 0.0f) {
    // Whole pixels keep small text sharp.
    part.rect.x = std::round(part.rect.x);
    part.rect.y = std::round(part.rect.y);
  }
  float sourceW = static_cast<float>(texture_->Width()), sourceH = static_cast<float>(texture_->Height());
  context.renderer.DrawTexture(*texture_, {0, 0, sourceW, sourceH}, part.rect, part.angle, part.pivot, tint, false, false);
}

bool TextLabel::ScaledWillDo(const TextStyle& style) const {
  // Made larger than a quarter up, a picture blurs: it is made again then. A size that has held
  // for this many draws (the interface draws once or twice a frame) has stopped moving.
  constexpr float kMostUpscale = 1.25f;
  constexpr int kStillDraws = 8;
  if (!texture_ || drawsAtThisSize_ >= kStillDraws || style.wrapWidth != 0 || rendered_.wrapWidth != 0 || rendered_.pixelSize <= 0) return false;
  if (style.pixelSize == rendered_.pixelSize) return false;
  if (static_cast<float>(style.pixelSize) > kMostUpscale * static_cast<float>(rendered_.pixelSize)) return false;
  TextStyle same = style;
  same.pixelSize = rendered_.pixelSize;
  same.outlineWidth = rendered_.outlineWidth;
  return same == rendered_;
}

} // namespace eng
