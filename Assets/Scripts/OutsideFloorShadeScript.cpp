/*
 * Finds the bounds of the limit walls from their sprites' names and surrounds them with four
 * stretched shade sprites. Start measures once and stores the area, so the walls must already
 * exist when it runs, and walls added later change nothing.
 */
#include "OutsideFloorShadeScript.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(OutsideFloorShadeScript);

namespace {
constexpr float kShadeUnits = 0.5f; // the shade picture is 64 pixels at 128 a unit
}

void OutsideFloorShadeScript::Fields(eng::FieldVisitor& f) {
  f.Field("reach", reach);
  f.Field("sortingOrder", sortingOrder);
}

void OutsideFloorShadeScript::Start() {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (eng::SpriteRenderer* sprite : GetScene().FindObjectsOfType<eng::SpriteRenderer>()) {
    if (sprite->Name().find("Wall Limit") == std::string::npos) continue;
    eng::Vector3 p = sprite->GetTransform().Position();
    // The first match seeds all four bounds; otherwise the initial zeros would count as a wall at
    // the origin.
    minX = any ? std::min(minX, p.x) : p.x;
    maxX = any ? std::max(maxX, p.x) : p.x;
    minY = any ? std::min(minY, p.y) : p.y;
    maxY = any ? std::max(maxY, p.y) : p.y;
    any = true;
  }
  if (!any) return;
  _inside = {minX, minY, maxX - minX, maxY - minY};
  // Left and right bands run the full height; the bands above and below fill between them.
  AddShade(minX - reach, minY - reach, reach, maxY - minY + 2 * reach);
  // With walls from (0, 0) to (10, 8) and a reach of 60, this band starts at (10, -60), 60 wide
  // and 128 high.
  AddShade(maxX, minY - reach, reach, maxY - minY + 2 * reach);
  AddShade(minX, minY - reach, maxX - minX, reach);
  AddShade(minX, maxY, maxX - minX, reach);
}

void OutsideFloorShadeScript::AddShade(float left, float bottom, float width, float height) {
  eng::SceneObject* shade = GetScene().CreateObject("Outside Floor Shade", &GetTransform());
  shade->GetTransform().SetPosition({left + width * 0.5f, bottom + height * 0.5f, 0.0f});
  // Size divided by the picture's own size gives the scale: a band 60 wide needs 120.
  shade->GetTransform().SetLocalScale({width / kShadeUnits, height / kShadeUnits, 1.0f});
  auto* sprite = shade->AddComponent<eng::SpriteRenderer>();
  sprite->SetSprite("Sprites/Elements/Outside Shade");
  sprite->SetSortingOrder(sortingOrder);
}
