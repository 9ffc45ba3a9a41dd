/*
 * Draws a picture, or a plain colour when none is set, into the quad its rect covers on the
 * screen. Draw works out the quad and the texture, then hands over to the filled, sliced or simple
 * path. Each path pairs a source area in texture pixels with a part of the quad, and DrawQuad
 * submits the pair. A picture that is set but yields no texture draws nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

ENG_REGISTER_COMPONENT(Image);

namespace {
void DrawQuad(Renderer& renderer, const Texture& texture, RectF source, const ScreenQuad& q, Color tint) {
  // Drops pieces without area, such as the slices of a border side that is zero.
  if (q.rect.w <= 0.0f || q.rect.h <= 0.0f || source.w <= 0.0f || source.h <= 0.0f) return;
  renderer.DrawTexture(texture, source, q.rect, q.angle, q.pivot, tint, false, false);
}
} // namespace

void Image::Fields(FieldVisitor& f) {
  f.Field("picture", picture_);
  GraphicFields(f);
  f.Field("imageType", type_);
  f.Field("border", border_);
  f.Field("fillAmount", fillAmount_);
  f.Field("fillOrigin", fillOrigin_);
  f.Field("preserveAspect", preserveAspect_);
  f.Field("cropToFill", cropToFill_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(UiDrawContext& context) {
  RectTransform* rect = Rect();
  if (!rect) return;
  ScreenQuad quad = ScreenQuad::Of(*rect, context.space);
  auto texture = picture_.Empty() ? nullptr : context.pictures.Picture(picture_.path);
  // Filled is handled before the null check below because DrawFilled deals with a missing texture
  // itself.
  if (type_ == ImageType::Filled) return DrawFilled(context, texture.get(), quad);
  if (!texture) {
    if (picture_.Empty()) context.renderer.FillRect(quad.rect, DrawColor());
    return;
  }
  if (type_ == ImageType::Sliced) {
    // A border set on the image wins over the one looked up for the picture. If both are empty,
    // the picture is drawn as a simple one.
    SliceBorder border = border_.Empty() ? SliceBorder::OfPicture(picture_.path) : border_;
    if (!border.Empty()) return DrawSliced(context, *texture, quad, border);
  }
  DrawSimple(context, *texture, quad);
}

void Image::DrawSimple(UiDrawContext& context, const Texture& texture, const ScreenQuad& quad) {
  RectF source{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
  ScreenQuad target = quad;
  if (cropToFill_ && source.w > 0 && source.h > 0 && quad.rect.w > 0 && quad.rect.h > 0) {
    float rectAspect = quad.rect.w / quad.rect.h;
    // A rect wider than the picture cuts its top and bottom, otherwise its sides are cut. A 100 x
    // 100 picture in a 200 x 100 rect has rectAspect 2, so h is 50 and the source starts at y =
    // 25.
    if (rectAspect > source.w / source.h) {
      float h = source.w / rectAspect;
      source = {0, (source.h - h) * 0.5f, source.w, h};
    } else {
      float w = source.h * rectAspect;
      source = {(source.w - w) * 0.5f, 0, w, source.h};
    }
  } else if (preserveAspect_ && source.w > 0 && source.h > 0 && quad.rect.h > 0) {
    float aspect = source.w / source.h;
    float w = quad.rect.w, h = quad.rect.h;
    // Here the target shrinks instead of the source: a square picture in a 200 x 100 rect gets w =
    // 100 and sits at x = 50.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    target = quad.Part({(quad.rect.w - w) * 0.5f, (quad.rect.h - h) * 0.5f, w, h});
  }
  DrawQuad(context.renderer, texture, source, target, DrawColor());
}

void Image::DrawSliced(UiDrawContext& context, const Texture& texture, const ScreenQuad& quad, const SliceBorder& border) {
  float W = static_cast<float>(texture.Width()), H = static_cast<float>(texture.Height());
  float k = quad.pixelsPerUnit;
  float l = border.left * k, r = border.right * k, t = border.top * k, b = border.bottom * k;
  // Borders wider than the rect shrink together, as a small button keeps its rounded look.
  if (l + r > quad.rect.w && l + r > 0) {
    // Borders of 30 and 30 in a width of 40 give s = 2/3, so each becomes 20 and the middle column
    // has no width left.
    float s = quad.rect.w / (l + r);
    l *= s;
    r *= s;
  }
  if (t + b > quad.rect.h && t + b > 0) {
    float s = quad.rect.h / (t + b);
    t *= s;
    b *= s;
  }
  const float srcX[4] = {0, float(border.left), W - border.right, W};
  const float srcY[4] = {0, float(border.top), H - border.bottom, H}; // from the picture's top
  const float dstX[4] = {0, l, quad.rect.w - r, quad.rect.w};
  const float dstY[4] = {quad.rect.h, quad.rect.h - t, b, 0}; // the same rows, from the rect's bottom
  Color tint = DrawColor();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      RectF source{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      // Target rows run downwards, so a row's lower edge is the next entry. With height 100, t =
      // 10 and b = 20, dstY is 100, 90, 20, 0, and the top row starts at 90 with height 10.
      RectF piece{dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]};
      DrawQuad(context.renderer, texture, source, quad.Part(piece), tint);
    }
  }
}

// With fillAmount_ 0.25 and a width of 200, w is 50; a left origin starts at x = 0, a right one at
// x = 150.
ScreenQuad Image::FilledPart(const ScreenQuad& quad) const {
  float w = quad.rect.w * fillAmount_;
  float x = fillOrigin_ == FillOrigin::Left ? 0.0f : quad.rect.w - w;
  return quad.Part({x, 0.0f, w, quad.rect.h});
}

void Image::DrawFilled(UiDrawContext& context, const Texture* texture, const ScreenQuad& quad) {
  if (fillAmount_ <= 0.0f) return;
  ScreenQuad part = FilledPart(quad);
  if (!texture) {
    if (picture_.Empty()) context.renderer.FillRect(part.rect, DrawColor());
    return;
  }
  float W = static_cast<float>(texture->Width());
  // The source is cut by the same fraction as the rect, so the picture is uncovered as the amount
  // grows, not squeezed.
  float sw = W * fillAmount_;
  RectF source{fillOrigin_ == FillOrigin::Left ? 0.0f : W - sw, 0.0f, sw, static_cast<float>(texture->Height())};
  DrawQuad(context.renderer, *texture, source, part, DrawColor());
}

} // namespace eng
