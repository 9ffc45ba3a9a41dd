#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/SliceBorder.h"

namespace eng {

class Texture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

// A picture in an interface rect, tinted by its colour: stretched (simple, optionally keeping its
// aspect), sliced (fixed corners for panels and buttons) or filled horizontally to a fraction (the
// energy bar). Without a picture the rect is filled with the colour.
class Image : public Graphic {
public:
  const PictureRef& Picture() const { return picture_; }
  void SetPicture(PictureRef picture) { picture_ = std::move(picture); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  const SliceBorder& Border() const { return border_; }
  void SetBorder(SliceBorder border) { border_ = border; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  // Keeps the picture's proportions and fills the whole rect, cutting off what overflows on the
  // long side: a backdrop covering a screen of any shape without stretching its pattern.
  bool CropToFill() const { return cropToFill_; }
  void SetCropToFill(bool on) { cropToFill_ = on; }

  void Draw(UiDrawContext& context) override;
  void Fields(FieldVisitor& f) override;

private:
  void DrawSimple(UiDrawContext& context, const Texture& texture, const ScreenQuad& quad);
  void DrawSliced(UiDrawContext& context, const Texture& texture, const ScreenQuad& quad, const SliceBorder& border);
  void DrawFilled(UiDrawContext& context, const Texture* texture, const ScreenQuad& quad);
  ScreenQuad FilledPart(const ScreenQuad& quad) const;

  PictureRef picture_;
  ImageType type_ = ImageType::Simple;
  SliceBorder border_;
  float fillAmount_ = 1.0f;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool preserveAspect_ = false;
  bool cropToFill_ = false;
};

} // namespace eng

ENG_ENUM_NAMES(eng::ImageType, "Simple", "Sliced", "Filled");
ENG_ENUM_NAMES(eng::FillOrigin, "Left", "Right");
