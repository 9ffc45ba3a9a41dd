#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace levels {

// Every kind of element a map pixel can stand for: one row of the colour-to-element mapping each.
enum class ElementKind {
  Wall, WoodBox, IronBox, Pipe, Tunnel, WallHole, LimitWall, Finish, Cheese, Trap, Stopper, Obstacle,
  StickyStain, Insect, CatA, CatB, UsableObjectA, UsableObjectB, Player,
};

// What the level generator knows of a kind: the legend's stable name, and the part of the mapping
// row's element name the generator tests for it. Rules listed earlier win when a name holds several.
struct ElementKindInfo {
  ElementKind kind;
  std::string_view name;
  std::string_view ruleSubstring;
  int ruleOrder;
};

std::span<const ElementKindInfo> AllElementKinds();
const ElementKindInfo& InfoOf(ElementKind kind);
std::optional<ElementKind> ElementKindNamed(std::string_view name);
// The kind the generator would build from a mapping row with this element name, if any.
std::optional<ElementKind> ElementKindRuledBy(std::string_view elementName);

} // namespace levels
