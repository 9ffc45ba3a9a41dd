#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/ElementKind.h"
#include "tools/levels/Rgba.h"

namespace levels {

// A legend file that cannot be used; the message is one line naming the file and the fault.
class LegendError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The one source of the map colours: which character of a level source and which pixel colour of
// a map image stand for which element kind, and the element name of its mapping row.
class LevelLegend {
public:
  struct Entry {
    ElementKind kind;
    std::string name;     // stable name of the kind, e.g. "wood_box", or of a named thing, e.g. "wool_blue"
    std::string element;  // element name of the mapping row, e.g. "Wall Wood"
    char symbol;          // character in level sources
    Rgba color;           // pixel colour in map images, always opaque
    bool named = false;   // one exact usable object ("of" its kind) rather than the kind's rotation
  };

  static LevelLegend Load(const std::filesystem::path& path);
  static LevelLegend Parse(std::string_view jsonText, std::string_view origin);

  char EmptySymbol() const { return emptySymbol_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* FindBySymbol(char symbol) const;
  const Entry* FindByColor(Rgba color) const;
  const Entry& Of(ElementKind kind) const;

private:
  LevelLegend() = default;
  void Add(Entry entry, std::string_view origin);
  void RequireEveryKind(std::string_view origin) const;

  char emptySymbol_ = '.';
  std::vector<Entry> entries_;
};

} // namespace levels
