#include "StickyStainPuddleScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(StickyStainPuddleScript);

namespace {

using Cell = std::pair<int, int>; // row (y), column (x) on the level's one-unit grid

Cell CellOf(const eng::Transform& t) {
  eng::Vector3 p = t.Position();
  return {static_cast<int>(std::lround(p.y)), static_cast<int>(std::lround(p.x))};
}

// The neighbour bits in the order of StickyStainPuddleScript::Neighbour, as grid steps.
constexpr std::array<Cell, 8> kSteps{{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

constexpr float kOverlap = 1.1f;

constexpr const char* kPieceNames[] = {"Outer", "EdgeA", "EdgeB", "Inner", "Full"};

} // namespace

void StickyStainPuddleScript::Fields(eng::FieldVisitor& f) { f.Field("kind", kind); }

StickyStainPuddleScript::Piece StickyStainPuddleScript::QuarterPiece(bool a, bool b, bool diagonal) {
  if (a && b) return diagonal ? Piece::Full : Piece::Inner;
  if (a) return Piece::EdgeA;
  if (b) return Piece::EdgeB;
  return Piece::Outer;
}

std::array<StickyStainPuddleScript::Piece, 4> StickyStainPuddleScript::QuarterPieces(unsigned n) {
  // Turning the top right quarter a quarter turn further each time: its first side goes right, up,
  // left, down; its second side up, left, down, right.
  std::array<Piece, 4> pieces{};
  for (unsigned q = 0; q < 4; ++q) {
    unsigned a = 1u << ((2 * q) % 8), diagonal = 1u << ((2 * q + 1) % 8), b = 1u << ((2 * q + 2) % 8);
    pieces[q] = QuarterPiece(n & a, n & b, n & diagonal);
  }
  return pieces;
}

std::string StickyStainPuddleScript::PicturePath(Piece piece, int kind) {
  return std::string("Sprites/Elements/Stain ") + kPieceNames[static_cast<int>(piece)] + " " + std::to_string(kind);
}

void StickyStainPuddleScript::Start() {
  // The first stain to start joins every stain of the level, all built by now.
  if (!_joined) JoinAllStains(GetScene());
}

void StickyStainPuddleScript::JoinAllStains(eng::Scene& scene) {
  std::map<Cell, StickyStainPuddleScript*> byCell;
  for (StickyStainPuddleScript* stain : scene.FindObjectsOfType<StickyStainPuddleScript>())
    if (!stain->_joined) byCell.emplace(CellOf(stain->GetTransform()), stain);
  for (auto& [cell, stain] : byCell) {
    stain->neighbours = 0;
    for (size_t i = 0; i < kSteps.size(); ++i)
      if (byCell.count({cell.first + kSteps[i].first, cell.second + kSteps[i].second})) stain->neighbours |= 1u << i;
  }
  // Each puddle (tiles joined side to side) in the colour of its first tile; the map's order is
  // lowest row first, then leftmost.
  for (auto& [cell, first] : byCell) {
    if (first->puddleKind != 0) continue;
    std::vector<Cell> open{cell};
    first->puddleKind = first->kind;
    while (!open.empty()) {
      Cell at = open.back();
      open.pop_back();
      for (size_t i = 0; i < kSteps.size(); i += 2) {
        auto next = byCell.find({at.first + kSteps[i].first, at.second + kSteps[i].second});
        if (next == byCell.end() || next->second->puddleKind != 0) continue;
        next->second->puddleKind = first->kind;
        open.push_back(next->first);
      }
    }
  }
  for (auto& entry : byCell) entry.second->BuildQuarters();
}

void StickyStainPuddleScript::BuildQuarters() {
  _joined = true;
  auto* whole = GetComponent<eng::SpriteRenderer>();
  int order = whole ? whole->SortingOrder() : -5;
  if (whole) whole->SetEnabled(false);
  std::array<Piece, 4> pieces = QuarterPieces(neighbours);
  constexpr float kOffsets[4][2] = {{0.25f, 0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
  for (int q = 0; q < 4; ++q) {
    eng::SceneObject* quarter = GetScene().CreateObject("Stain Quarter", &GetTransform());
    quarter->GetTransform().SetLocalPosition({kOffsets[q][0], kOffsets[q][1], 0.0f});
    quarter->GetTransform().SetLocalRotation(eng::Quaternion::EulerZ(90.0f * static_cast<float>(q)));
    // A hair larger than a quarter, so neighbouring pieces overlap and no seam shows between them.
    quarter->GetTransform().SetLocalScale({kOverlap, kOverlap, 1.0f});
    auto* sprite = quarter->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(PicturePath(pieces[static_cast<size_t>(q)], puddleKind));
    sprite->SetSortingOrder(order);
  }
}
