#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Floating point labels over world places (a cheese eaten, the finish reached).
class CanvasCameraScript : public eng::Component {
public:
  struct ShownPoints {
    eng::SceneObject* place;
    std::string text;
  };
  void DisplayCollectedPointsAmout(eng::SceneObject* place, const std::string& text);
  const std::vector<ShownPoints>& Shown() const { return shown_; }

private:
  std::vector<ShownPoints> shown_;
};
