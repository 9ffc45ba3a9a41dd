/*
 * Steps through a list of pictures by elapsed time and sets the current one on the object's Image.
 * Enabling restarts the sequence at the first picture.
 */
#include "engine/ui/FlipbookImage.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace eng {

ENG_REGISTER_COMPONENT(FlipbookImage);

void FlipbookImage::Fields(FieldVisitor& f) {
  f.Field("pictures", pictures);
  f.Field("framesPerSecond", framesPerSecond);
  f.Field("gameTime", gameTime);
}

void FlipbookImage::OnEnable() {
  elapsed_ = 0.0;
  Show(0);
}

void FlipbookImage::Update() {
  if (pictures.empty() || framesPerSecond <= 0.0f) return;
  elapsed_ += gameTime ? GetTime().DeltaTime() : GetTime().UnscaledDeltaTime();
  // At 12 frames per second, 0.5 s gives step 6, which with 4 pictures shows index 2. The
  // tolerance keeps a sum slightly under a whole step from showing the previous picture.
  auto step = static_cast<long>(std::floor(elapsed_ * framesPerSecond + Time::kTolerance));
  Show(static_cast<int>(step % static_cast<long>(pictures.size())));
}

void FlipbookImage::Show(int frame) {
  if (pictures.empty() || frame == frame_) return;
  frame_ = frame;
  if (auto* image = GetComponent<Image>()) image->SetPicture(pictures[static_cast<size_t>(frame)]);
}

} // namespace eng
