#pragma once

namespace eng {
class Scene;
}

// Where the insects of a level fly when disturbed: the butterflies' point beyond the maze's top
// left corner, the ladybirds' beyond its top right corner and the dragonflies' below the middle of
// its bottom edge. Each point carries the trigger that makes an insect vanish, so an insect flies
// off over the border and out of sight whatever the size of the level. The level generator moves
// the scene's points there once it knows the level's extent.
class InsectFlightTargets {
public:
  // How far beyond the outermost elements the points lie.
  static constexpr float kCornerReach = 4.0f;
  static constexpr float kBottomReach = 5.0f;

  static void PlaceAround(eng::Scene& scene, int smallestX, int largestX, int largestY, int smallestY);
};
