#pragma once
#include "engine/core/Component.h"

// Places the tutorial card, each time it opens, in the band of the screen away from the mouse: the
// top band under the energy bar and the cheese counter, or the bottom band above the joystick,
// whichever is farther from where the mouse is seen. So the card never covers the mouse it guides.
class TutorialCardPlacementScript : public eng::Component {
public:
  enum class Band { Top, Bottom };

  // Heights of the two bands' centres above the screen's bottom, in interface units of the
  // 1080 x 1920 reference screen.
  float topBandY = 1430.0f;
  float bottomBandY = 820.0f;
  Band chosenBand = Band::Top;

  void Fields(eng::FieldVisitor& f) override;
  void OnEnable() override;

  // The band farther from a mouse seen at mouseY (same units as the bands).
  static Band ChooseBand(float mouseY, float topBandY, float bottomBandY);

private:
  // The mouse's height on the screen in reference units; false when there is no mouse or camera.
  bool MouseHeight(float& y) const;
};
