/*
 * Parses the JSON legend into entries that tie a character, a colour and an element name to an
 * element kind. Load reads the file and hands it to Parse, which takes the empty symbol, then
 * parses and adds the entries one at a time, and last checks that no kind is missing. Every fault
 * leaves as a LegendError starting with the origin, so a caller gets either a complete legend or
 * an exception. The lookups rely on the uniqueness and completeness established here.
 */
#include "tools/levels/LevelLegend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levels {
namespace {

// Never returns, which is why callers use a checked iterator or optional straight after the test.
[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
  throw LegendError(std::string(origin) + ": " + what);
}

std::string StringField(const nlohmann::json& object, const char* key, std::string_view origin,
                        const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) Fail(origin, where + ": \"" + key + "\" must be a string");
  return it->get<std::string>();
}

char SymbolField(const nlohmann::json& object, const char* key, std::string_view origin, const std::string& where) {
  const std::string text = StringField(object, key, origin, where);
  // The size counts bytes, so a character that takes several bytes in UTF-8 is refused. The range
  // is '!' to '~'; a byte above 127 fails one of the two comparisons whether char is signed or
  // not.
  const bool printable = text.size() == 1 && text[0] > ' ' && text[0] < 127;
  if (!printable) Fail(origin, where + ": \"" + key + "\" must be one visible ASCII character, not \"" + text + "\"");
  return text[0];
}

LevelLegend::Entry ParseEntry(const nlohmann::json& object, std::string_view origin, std::size_t index) {
  // Counted from 1, and the only way to point at the entry until its name has been read.
  std::string where = "kind " + std::to_string(index + 1);
  if (!object.is_object()) Fail(origin, where + " must be an object");
  LevelLegend::Entry entry{};
  entry.name = StringField(object, "name", origin, where);
  where += " \"" + entry.name + "\"";
  // A named thing ("of": a usable-object kind) is one exact template of that kind, placed where the
  // designer wants that one and no other; every other entry's name is the kind itself.
  entry.named = object.contains("of");
  const std::string kindName = entry.named ? StringField(object, "of", origin, where) : entry.name;
  const auto kind = ElementKindNamed(kindName);
  if (!kind) Fail(origin, where + ": no such element kind");
  if (entry.named && *kind != ElementKind::UsableObjectA && *kind != ElementKind::UsableObjectB)
    Fail(origin, where + ": only usable objects can be named one by one, not \"" + kindName + "\"");
  // Keeps kind names reserved: a named entry called "cheese" is refused even if the real cheese
  // entry comes later in the file.
  if (entry.named && ElementKindNamed(entry.name)) Fail(origin, where + ": a named thing needs a name of its own");
  entry.kind = *kind;
  entry.element = StringField(object, "element", origin, where);
  // An unknown or ambiguous element gives no value, which never equals a kind, so it fails too.
  // For kind "trap", the element "Insect Trap" is refused: the insect rule comes earlier in the
  // table and wins.
  if (ElementKindRuledBy(entry.element) != entry.kind) {
    Fail(origin, where + ": the generator would not build this kind from element \"" + entry.element +
                     "\" (it needs \"" + std::string(InfoOf(entry.kind).ruleSubstring) + "\")");
  }
  entry.symbol = SymbolField(object, "char", origin, where);
  const std::string colorText = StringField(object, "color", origin, where);
  const auto color = Rgba::FromHex(colorText);
  // The length test admits only the form with # and six digits, whatever other forms FromHex may
  // accept.
  if (!color || colorText.size() != 7) Fail(origin, where + ": colour \"" + colorText + "\" is not #RRGGBB");
  entry.color = *color;
  return entry;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LegendError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

LevelLegend LevelLegend::Load(const std::filesystem::path& path) {
  return Parse(ReadWholeFile(path), path.string());
}

LevelLegend LevelLegend::Parse(std::string_view jsonText, std::string_view origin) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::exception& error) {
    Fail(origin, std::string("not valid JSON: ") + error.what());
  }
  if (!root.is_object()) Fail(origin, "the legend must be a JSON object");
  LevelLegend legend;
  // Must be set before the entries are added, because Add compares each symbol with it.
  legend.emptySymbol_ = SymbolField(root, "empty", origin, "legend");
  const auto kinds = root.find("kinds");
  if (kinds == root.end() || !kinds->is_array()) Fail(origin, "\"kinds\" must be an array");
  for (std::size_t i = 0; i < kinds->size(); ++i) legend.Add(ParseEntry((*kinds)[i], origin, i), origin);
  legend.RequireEveryKind(origin);
  return legend;
}

// Rejects any entry that would make a lookup ambiguous. Symbols and colours are unique, so the
// first match in FindBySymbol or FindByColor is the only one, and text and image can be converted
// both ways.
void LevelLegend::Add(Entry entry, std::string_view origin) {
  const std::string where = "kind \"" + entry.name + "\"";
  if (entry.symbol == emptySymbol_) Fail(origin, where + ": character '" + entry.symbol + "' means empty");
  for (const auto& other : entries_) {
    // One plain entry per kind, but any number of named ones beside it: "usable_object_a" and a
    // named "wool_blue" of that kind may coexist, provided name, element, symbol and colour all
    // differ.
    if (other.kind == entry.kind && !other.named && !entry.named) Fail(origin, where + " is listed twice");
    if (other.name == entry.name) Fail(origin, where + " is listed twice");
    if (other.element == entry.element) Fail(origin, where + ": element \"" + entry.element + "\" is taken by " + other.name);
    if (other.symbol == entry.symbol) Fail(origin, where + ": character '" + entry.symbol + "' is taken by " + other.name);
    if (other.color == entry.color) Fail(origin, where + ": colour " + entry.color.ToHex() + " is taken by " + other.name);
  }
  entries_.push_back(std::move(entry));
}

void LevelLegend::RequireEveryKind(std::string_view origin) const {
  for (const auto& info : AllElementKinds()) {
    // Named entries do not count, since Of looks for the plain entry and dereferences the result
    // without a check. Dropping this test would let Of dereference the end iterator.
    const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == info.kind && !e.named; });
    if (!listed) Fail(origin, "kind \"" + std::string(info.name) + "\" is missing");
  }
}

const LevelLegend::Entry* LevelLegend::FindBySymbol(char symbol) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [symbol](const Entry& e) { return e.symbol == symbol; });
  return it == entries_.end() ? nullptr : &*it;
}

// Compares the exact colour, with no tolerance for near shades. The pointer refers into entries_,
// so it must not outlive the legend; null means the colour is not listed.
const LevelLegend::Entry* LevelLegend::FindByColor(Rgba color) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [color](const Entry& e) { return e.color == color; });
  return it == entries_.end() ? nullptr : &*it;
}

const LevelLegend::Entry& LevelLegend::Of(ElementKind kind) const {
  // Every kind is present once loading succeeded.
  return *std::find_if(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.kind == kind && !e.named; });
}

} // namespace levels
