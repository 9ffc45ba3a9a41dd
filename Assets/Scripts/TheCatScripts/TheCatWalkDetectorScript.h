#pragma once
#include <string>

#include "engine/core/Component.h"

// One of the five small triggers around the cat's front half that say which ways are blocked (by
// a wall, a sticky stain, a spider's area, another cat, a usable object or cheese) while the cat
// sniffs its way around or shoves itself off a wall.
class TheCatWalkDetectorScript : public eng::Component {
public:
  bool is_touched = false;
  std::string touchedObjectName = "nothing";

  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  static bool Blocks(const eng::SceneObject& object);

private:
  bool IsOwnCat(const eng::SceneObject& object) const;
  void Touch(eng::Collider& other);
};
