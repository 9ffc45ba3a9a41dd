#pragma once
#include "engine/ui/CanvasSpace.h"

namespace eng {

class Renderer;
class TextureCache;

// What a graphic needs to draw itself: the output, the canvas's space and the loaded pictures.
struct UiDrawContext {
  Renderer& renderer;
  CanvasSpace space;
  TextureCache& pictures;
};

} // namespace eng
