/*
 * Keeps a flag and a name for whatever currently blocks one trigger. Enter and stay contacts set
 * them, exit and enabling clear them, and objects that do not block, or that the detector hangs
 * under, are ignored throughout.
 */
#include "TheCatScripts/TheCatWalkDetectorScript.h"

#include "PlayerScripts/ElementName.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(TheCatWalkDetectorScript);

bool TheCatWalkDetectorScript::Blocks(const eng::SceneObject& object) {
  const std::string& name = object.Name();
  return object.CompareTag("Cat") || object.CompareTag("UsableObject") || object.CompareTag("Cheese") ||
         ElementName::Contains(name, "Wall") || ElementName::Contains(name, "StickyStain") ||
         ElementName::Contains(name, "Buffor Area");
}

bool TheCatWalkDetectorScript::IsOwnCat(const eng::SceneObject& object) const {
  // The detector sits below its own cat in the hierarchy, so that cat's "Cat" tag must not count
  // as a block.
  return GetTransform().IsChildOf(object.GetTransform());
}

void TheCatWalkDetectorScript::OnEnable() {
  // Drops a touch left over from before the detector was switched off.
  is_touched = false;
  touchedObjectName = "nothing";
}

void TheCatWalkDetectorScript::OnTriggerEnter(eng::Collider& other) { Touch(other); }
void TheCatWalkDetectorScript::OnTriggerStay(eng::Collider& other) { Touch(other); }

void TheCatWalkDetectorScript::Touch(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  if (!Blocks(object) || IsOwnCat(object)) return;
  is_touched = true;
  touchedObjectName = object.Name();
}

void TheCatWalkDetectorScript::OnTriggerExit(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  if (!Blocks(object) || IsOwnCat(object)) return;
  // If a second blocker is still inside, its next stay contact sets the flag again.
  is_touched = false;
  touchedObjectName = "nothing";
}
