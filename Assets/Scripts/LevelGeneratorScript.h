#pragma once
#include "engine/core/Component.h"

// Builds the level from its map image before the first frame. (The build itself arrives with the
// level construction work; the theme number is what the rest of the game reads now.)
class LevelGeneratorScript : public eng::Component {
public:
  int currentThemeNr = 0;
  // Builds first, so the game manager counts the cheese of a finished level.
  int ExecutionOrder() const override { return -100; }
  void Fields(eng::FieldVisitor& f) override;
};
