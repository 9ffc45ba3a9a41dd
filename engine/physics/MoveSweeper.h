#pragma once
#include <box2d/b2_math.h>

class b2World;

namespace eng {

struct BodyRecord;
class PhysicsLayers;

// Game code moves the mouse and the cats by their transforms, a fraction of a unit per frame. A
// dynamic body set deep into a row of walls can be pushed out through the seam between two of
// them, so a short move is swept instead: the body slides along what stops it (walls, kinematic
// and frozen bodies; never other dynamic bodies, which it pushes) and ends just short of it.
class MoveSweeper {
public:
  // Moves longer than this are teleports (a teleport exit, a respawn) and are not swept.
  static constexpr float kLongestSweptMove = 1.0f;

  explicit MoveSweeper(b2World& world) : world_(world) {}

  // Whether a move of this length from the body's pose could go deep enough to need a sweep.
  static bool NeedsSweep(const BodyRecord& body, float moveLength);
  // Where the body ends when moved from `from` to `to` (turned to angle at the start).
  b2Vec2 End(const BodyRecord& body, b2Vec2 from, b2Vec2 to, float angle) const;

private:
  b2World& world_;
};

} // namespace eng
