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
  if (!(style == rendered_) || renderedWith_ != &context.renderer) {
    RenderedText pixels = FontLibrary::Instance().Render(style);
    texture_ = pixels.width > 0 ? context.renderer.CreateTexture(pixels.width, pixels.height, pixels.rgba.data())
                                : nullptr;
    rendered_ = style;
    renderedWith_ = &context.renderer;
  }
  if (!texture_) return;
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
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
  context.renderer.DrawTexture(*texture_, {0, 0, w, h}, part.rect, part.angle, part.pivot, tint, false, false);
}

} // namespace eng
