// The generator template's mapping rows come from the level legend: colours are never written in
// the frame, and a frame that names a kind wrongly is refused with one line.
#include <gtest/gtest.h>

#include "tools/mapping/MappingRows.h"

namespace {

using json = nlohmann::ordered_json;

// Turns a generator frame, whose rows give only a kind and its templates, into one with colours
// and element names, and checks the result or the refusal. The legend below is the only source of
// colours here. Frame wraps rows in the smallest usable frame, and Complete parses the legend and
// runs the conversion with two map names. The good case inspects the returned JSON; the bad cases
// expect a MappingError with an exact text.
const char* const kLegend = R"({"empty": ".", "kinds": [
  {"name": "wall", "element": "Wall Only", "char": "#", "color": "#6B5B4B"},
  {"name": "wood_box", "element": "Wall Wood", "char": "w", "color": "#C08040"},
  {"name": "iron_box", "element": "Wall Iron", "char": "i", "color": "#8494A6"},
  {"name": "pipe", "element": "Wall Pipe", "char": "p", "color": "#2FA05E"},
  {"name": "tunnel", "element": "Wall Tunnel", "char": "t", "color": "#A8865C"},
  {"name": "wall_hole", "element": "Wall Whole", "char": "h", "color": "#24180F"},
  {"name": "limit_wall", "element": "Wall Limit", "char": "X", "color": "#4A3F5C"},
  {"name": "finish", "element": "Finish Position", "char": "F", "color": "#E03030"},
  {"name": "cheese", "element": "Cheese", "char": "c", "color": "#F5C518"},
  {"name": "trap", "element": "Trap", "char": "T", "color": "#9A2E8A"},
  {"name": "stopper", "element": "Stopper", "char": "S", "color": "#402060"},
  {"name": "obstacle", "element": "Obsticle", "char": "O", "color": "#D06000"},
  {"name": "sticky_stain", "element": "StickyStain", "char": "s", "color": "#6FA8DC"},
  {"name": "insect", "element": "Insect", "char": "v", "color": "#7FD03F"},
  {"name": "cat_a", "element": "Cat A", "char": "A", "color": "#F08080"},
  {"name": "cat_b", "element": "Cat B", "char": "B", "color": "#C04080"},
  {"name": "usable_object_a", "element": "UsableObject_Type_A", "char": "a", "color": "#4060E0"},
  {"name": "usable_object_b", "element": "UsableObject_Type_B", "char": "b", "color": "#3FBFBF"},
  {"name": "player", "element": "Player", "char": "P", "color": "#FFFFFF"}]})";

// Gives just the parts the tests rely on: a name, and one generator component holding the rows.
json Frame(json rows) {
  return json{{"name", "Level Generator"},
              {"components", json::array({json{{"type", "LevelGeneratorScript"}, {"colorToPrefabMappingArray", rows}}})}};
}

json Complete(const json& frame) {
  // Parsed anew on each call, so no state passes from one case to the next.
  auto legend = levels::LevelLegend::Parse(kLegend, "legend.json");
  return mapping::MappingRows::Complete(frame, legend, {"Maps/1", "Maps/2"});
}

TEST(MappingRowsTest, RowsTakeColourAndElementNameFromTheLegendInTheFramesOrder) {
  // The finish is listed before the wall, the reverse of the legend, so the output shows whose
  // order is kept.
  json out = Complete(Frame(json::array({json{{"kind", "finish"}, {"prefabsArray", {"A", "B", "C", "D"}}},
                                         json{{"kind", "wall"}, {"prefabsArray", {"W"}}}})));
  const json& generator = out["components"][0];
  const json& rows = generator["colorToPrefabMappingArray"];
  ASSERT_EQ(rows.size(), 2u);
  // The legend's six digits gain FF for full opacity: #E03030 becomes #E03030FF. Comparing the
  // whole row also shows that "kind" is gone, and ordered_json compares keys in their order, so
  // that is fixed too.
  EXPECT_EQ(rows[0], (json{{"color", "#E03030FF"}, {"prefabNameToInitiate", "Finish Position"}, {"prefabsArray", {"A", "B", "C", "D"}}}));
  EXPECT_EQ(rows[1]["prefabNameToInitiate"], "Wall Only");
  // The frame has no such list; it is filled from the map names given to Complete.
  EXPECT_EQ(generator["mapsArray"], (json{"Maps/1", "Maps/2"}));
  // Fields outside the generator component are carried over.
  EXPECT_EQ(out["name"], "Level Generator");
}

struct BadFrameCase {
  const char* what;
  // A whole frame rather than its rows, because one case has no generator component at all.
  json frame;
  const char* message;
};

class BadFrameTest : public ::testing::TestWithParam<BadFrameCase> {};

TEST_P(BadFrameTest, IsRefusedWithOneLine) {
  // Caught by hand instead of with EXPECT_THROW, since the text has to be compared too. An
  // exception of another type is not caught here and fails the test.
  try {
    Complete(GetParam().frame);
    FAIL() << GetParam().what << " was accepted";
  } catch (const mapping::MappingError& e) {
    // Compares the characters; EXPECT_EQ on two C strings would compare pointers.
    EXPECT_STREQ(e.what(), GetParam().message) << GetParam().what;
  }
}

// The number in brackets is the index of the offending row, counted from 0. A repeated kind is
// blamed on its second row, hence [1], and the first row there passes although it has no
// prefabsArray. The last message has no index, since there are no rows to point at.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadFrameTest,
    ::testing::Values(
        BadFrameCase{"an unknown kind", Frame(json::array({json{{"kind", "dragon"}}})),
                     "colorToPrefabMappingArray[0]: the legend has no kind \"dragon\""},
        BadFrameCase{"a colour written in the frame",
                     Frame(json::array({json{{"kind", "wall"}, {"color", "#000000"}}})),
                     "colorToPrefabMappingArray[0]: \"color\" comes from the legend or is unknown; give only kind and prefabsArray"},
        BadFrameCase{"a kind twice", Frame(json::array({json{{"kind", "wall"}}, json{{"kind", "wall"}}})),
                     "colorToPrefabMappingArray[1]: kind \"wall\" is listed twice"},
        BadFrameCase{"a row without a kind", Frame(json::array({json{{"prefabsArray", json::array()}}})),
                     "colorToPrefabMappingArray[0]: expected {\"kind\": legend kind, \"prefabsArray\": [...]}"},
        BadFrameCase{"no generator", json{{"name", "Level Generator"}, {"components", json::array()}},
                     "the frame has no LevelGeneratorScript component"}));

} // namespace
