/*
 * Fades pieces of the heads-up display while they lie over something the player needs to see. Each
 * LateUpdate gathers screen squares around the cheese, the player and the active finish
 * indicators, and compares them with the area of each active piece. A piece changes its alpha only
 * when the answer differs from the one kept in _faded. Entries of _faded and _areas belong to the
 * piece at the same index, so the order of pieces matters.
 */
#include "UI_Scripts/HeadsUpFadeScript.h"

#include <algorithm>

#include "GameManagerScript.h"
#include "GameNames.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(HeadsUpFadeScript);

namespace {

// Shared edges do not count: a box from 0 to 10 and one from 10 to 20 do not overlap, since 10 <
// 10 is false.
bool Overlaps(const eng::RectF& a, const eng::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

void HeadsUpFadeScript::Fields(eng::FieldVisitor& f) {
  f.Field("pieces", pieces);
  f.Field("fadedAlpha", fadedAlpha);
  f.Field("fadeSeconds", fadeSeconds);
  f.Field("watchedHalfSize", watchedHalfSize);
}

void HeadsUpFadeScript::Start() {
  _gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>();
  _faded.assign(pieces.size(), false);
}

std::vector<eng::RectF> HeadsUpFadeScript::WatchedScreenRects() const {
  std::vector<eng::RectF> rects;
  eng::Camera* camera = MainCamera();
  if (!camera) return rects;
  std::vector<eng::SceneObject*> watched = GetScene().FindAllWithTag(GameNames::kTagCheese);
  if (eng::SceneObject* player = GetScene().FindWithTag(GameNames::kTagPlayer)) watched.push_back(player);
  // The finish indicators stand on the finish (whichever of the two is lit).
  if (_gameManagerScriptRef)
    for (eng::SceneObject* finish : {_gameManagerScriptRef->indicatorFinishGreen, _gameManagerScriptRef->indicatorFinishRed})
      if (finish && finish->ActiveInHierarchy()) watched.push_back(finish);
  // Half the side in pixels: 0.5 units at 100 pixels per unit gives 50, so each square is 100
  // wide, centred on its object.
  float half = watchedHalfSize * camera->PixelsPerUnit();
  for (eng::SceneObject* o : watched) {
    eng::Vector2 at = camera->WorldToScreenPoint(o->GetTransform().Position());
    rects.push_back({at.x - half, at.y - half, 2 * half, 2 * half});
  }
  return rects;
}

// Keeps two things from frame to frame: the piece's RectTransform and its computed area. The
// result points into _areas, so it holds only until that list is resized; null means the piece has
// no RectTransform.
const eng::RectF* HeadsUpFadeScript::AreaOf(size_t index, eng::SceneObject& piece) {
  if (_areas.size() < pieces.size()) _areas.resize(pieces.size());
  PieceArea& kept = _areas[index];
  uint64_t found = GetScene().FindVersion();
  // Another object at this index, or a new find version of the scene, discards the whole entry, so
  // no component pointer from before is used.
  if (kept.object != &piece || kept.foundAt != found) {
    kept = PieceArea{};
    kept.object = &piece;
    kept.foundAt = found;
    kept.rect = piece.GetComponent<eng::RectTransform>();
  }
  if (!kept.rect) return nullptr;
  uint64_t placed = kept.rect->GetTransform().WorldVersion();
  eng::Vector2 pivot = kept.rect->Pivot(), size = kept.rect->Size();
  // The area is worked out again only when the transform's world version, the pivot or the size
  // has changed.
  if (kept.placedAt != placed || kept.pivot != pivot || kept.size != size) {
    kept.placedAt = placed;
    kept.pivot = pivot;
    kept.size = size;
    kept.area = kept.rect->CanvasRect();
  }
  return &kept.area;
}

void HeadsUpFadeScript::LateUpdate() {
  std::vector<eng::RectF> watched = WatchedScreenRects();
  for (size_t i = 0; i < pieces.size(); ++i) {
    eng::SceneObject* piece = pieces[i];
    // An inactive piece is skipped and keeps its last state until it is active again.
    if (!piece || !piece->ActiveInHierarchy()) continue;
    const eng::RectF* areaNow = AreaOf(i, *piece);
    if (!areaNow) continue;
    eng::RectF area = *areaNow;
    bool covers = std::any_of(watched.begin(), watched.end(), [&](const eng::RectF& r) { return Overlaps(area, r); });
    // Acting only on a change lets a running fade finish; calling it every frame would keep
    // starting it over.
    if (covers != _faded[i]) SetFaded(i, covers);
  }
}

void HeadsUpFadeScript::SetFaded(size_t index, bool faded) {
  // Records the goal, not the current alpha, so IsFaded answers true as soon as the fade begins.
  _faded[index] = faded;
  std::vector<eng::Graphic*> graphics;
  pieces[index]->GetComponentsInChildren(graphics, true);
  for (eng::Graphic* g : graphics) g->CrossFadeAlpha(faded ? fadedAlpha : 1.0f, fadeSeconds);
}

bool HeadsUpFadeScript::IsFaded(const eng::SceneObject* piece) const {
  auto it = std::find(pieces.begin(), pieces.end(), piece);
  return it != pieces.end() && _faded[static_cast<size_t>(it - pieces.begin())];
}
