#pragma once
#include "PlayerScripts/SharedContacts.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace eng {
class ParticleEmitter;
}

// Small touches around the mouse: a puff of dust where it slips into a wall hole or a pipe, and a
// twinkle where a pipe lets it out again. It only watches what the mouse touches and where it goes;
// the moves are the player controller's.
class PlayerTouchEffectsScript : public eng::Component {
public:
  eng::ParticleEmitter* puffs = nullptr;
  eng::ParticleEmitter* twinkles = nullptr;
  int puffsPerEntrance = 7;
  float teleportDistance = 1.5f; // a move this long in one frame is a pipe's doing

  void Fields(eng::FieldVisitor& f) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void LateUpdate() override;

  int entrancesSeen = 0;
  int arrivalsSeen = 0;

private:
  SharedContacts _contacts;
  bool _awaitingArrival = false;
  float _waited = 0.0f;
  eng::Vector3 _departure{};
};
