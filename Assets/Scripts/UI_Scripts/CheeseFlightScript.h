#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// A whole cheese eaten flies from where it was eaten up to the cheese counter's icon along a short
// arc, shrinking as it goes, and is gone as it lands (the counter then bumps as it counts it). On an
// interface picture of its own, over the heads-up display; it runs on the real clock.
class CheeseFlightScript : public eng::Component {
public:
  eng::SceneObject* target = nullptr; // the cheese counter; the flight ends on its icon (its left square)
  float flightSeconds = 0.9f;
  float startWorldSize = 0.8f; // it sets off as large as the cheese looks in the world, in world units
  float endScale = 0.7f;       // and lands at this share of its picture's size

  void Fields(eng::FieldVisitor& f) override;
  void Update() override;

  // Starts a flight from a place in the world (a new one takes over one still under way).
  void Fly(eng::Vector3 worldPlace);
  bool IsFlying() const { return _flying; }
  // Where the flight is at a fraction (0..1) of its time, in the canvas's units.
  eng::Vector2 PointAt(float fraction) const;

private:
  bool CanvasPoints(eng::Vector3 worldPlace, eng::Vector2& from, eng::Vector2& to);
  void Place(float fraction);

  bool _flying = false;
  float _startScale = 1.0f;
  float _elapsed = 0.0f;
  eng::Vector2 _from{}, _to{};
};
