#pragma once
#include "engine/core/Component.h"

// An invisible draught that keeps to one side of the mouse for a while, then drifts across to the
// other side, following the mouse's height; the grass it passes sways.
class WindScript : public eng::Component {
public:
  static constexpr float kWindSpeed = 2.0f;
  static constexpr float kWindDistance = 10.0f;

  float _windCounter = 0.0f;
  float _windDelay = 20.0f;
  float _windOffsetX = kWindDistance;
  eng::SceneObject* _playerRef = nullptr;

  void Start() override;
  void Update() override;
};
