#pragma once
#include <string>
#include <string_view>

namespace eng {

// Where in a template or scene file something stands, for its error line ("Prefabs/X.json:
// Root/Child.overrides[0]", "...: SpriteRenderer"). The parts are only joined into text when an
// error is said, so building a copy makes no strings for it; the viewed texts outlive the place.
struct AssetPlace {
  std::string_view file;
  std::string_view path;      // after "file: "; unused when the place is whole (see Whole)
  int overrideIndex = -1;     // ".overrides[i]"
  int componentIndex = -1;    // ".components[i]"
  std::string_view component; // ": Type", the component whose fields are read
  bool whole = false;         // file holds the whole text already

  AssetPlace() = default;
  AssetPlace(std::string_view fileName, std::string_view objectPath) : file(fileName), path(objectPath) {}

  static AssetPlace Whole(std::string_view text) {
    AssetPlace place;
    place.file = text;
    place.whole = true;
    return place;
  }

  std::string Text() const {
    std::string text(file);
    if (whole) return text;
    text.append(": ").append(path);
    if (overrideIndex >= 0) text.append(".overrides[").append(std::to_string(overrideIndex)).append("]");
    if (componentIndex >= 0) text.append(".components[").append(std::to_string(componentIndex)).append("]");
    if (!component.empty()) text.append(": ").append(component);
    return text;
  }
};

} // namespace eng
