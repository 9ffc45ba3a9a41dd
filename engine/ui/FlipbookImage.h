#pragma once
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"

namespace eng {

// Shows its pictures one after another on the interface image of its object, looping at
// framesPerSecond: a running mouse on a loading card, a blinking icon. It runs on the real clock
// unless gameTime is set, so it goes on while the game is paused or a scene is loading.
class FlipbookImage : public Component {
public:
  std::vector<PictureRef> pictures;
  float framesPerSecond = 12.0f;
  bool gameTime = false;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void Update() override;
  int FrameIndex() const { return frame_; }

private:
  void Show(int frame);

  double elapsed_ = 0.0;
  int frame_ = -1;
};

} // namespace eng
