#include "tools/levels/ElementKind.h"

#include <algorithm>
#include <array>

namespace levels {
namespace {

// Rule orders follow the generator's element rules; walls share one rule, cheese and traps another.
constexpr std::array<ElementKindInfo, 19> kKinds{{
    {ElementKind::Insect, "insect", "Insect", 1},
    {ElementKind::CatA, "cat_a", "Cat A", 2},
    {ElementKind::CatB, "cat_b", "Cat B", 3},
    {ElementKind::StickyStain, "sticky_stain", "StickyStain", 4},
    {ElementKind::Pipe, "pipe", "Wall Pipe", 5},
    {ElementKind::WoodBox, "wood_box", "Wall Wood", 6},
    {ElementKind::IronBox, "iron_box", "Wall Iron", 6},
    {ElementKind::Wall, "wall", "Wall Only", 6},
    {ElementKind::Finish, "finish", "Finish Position", 7},
    {ElementKind::Obstacle, "obstacle", "Obsticle", 8},
    {ElementKind::Stopper, "stopper", "Stopper", 9},
    {ElementKind::Tunnel, "tunnel", "Wall Tunnel", 10},
    {ElementKind::WallHole, "wall_hole", "Wall Whole", 11},
    {ElementKind::Cheese, "cheese", "Cheese", 12},
    {ElementKind::Trap, "trap", "Trap", 12},
    {ElementKind::LimitWall, "limit_wall", "Wall Limit", 13},
    {ElementKind::Player, "player", "Player", 14},
    {ElementKind::UsableObjectA, "usable_object_a", "UsableObject_Type_A", 15},
    {ElementKind::UsableObjectB, "usable_object_b", "UsableObject_Type_B", 16},
}};

} // namespace

std::span<const ElementKindInfo> AllElementKinds() { return kKinds; }

const ElementKindInfo& InfoOf(ElementKind kind) {
  return *std::find_if(kKinds.begin(), kKinds.end(), [kind](const auto& info) { return info.kind == kind; });
}

std::optional<ElementKind> ElementKindNamed(std::string_view name) {
  for (const auto& info : kKinds) {
    if (info.name == name) return info.kind;
  }
  return std::nullopt;
}

std::optional<ElementKind> ElementKindRuledBy(std::string_view elementName) {
  // The table is in rule order, so the first substring found is the rule the generator applies;
  // within the shared rules the substrings name the kind.
  for (const auto& info : kKinds) {
    if (elementName.find(info.ruleSubstring) == std::string_view::npos) continue;
    const auto sameRule = [&](const ElementKindInfo& other) {
      return other.ruleOrder == info.ruleOrder && elementName.find(other.ruleSubstring) != std::string_view::npos;
    };
    // One rule covers wood, iron and plain walls; a name holding two of them is ambiguous.
    if (std::count_if(kKinds.begin(), kKinds.end(), sameRule) > 1) return std::nullopt;
    return info.kind;
  }
  return std::nullopt;
}

} // namespace levels
