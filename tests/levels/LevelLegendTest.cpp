/*
 * Checks the legend that ties each map character and colour to an element the generator builds.
 * The shipped legend is first tested as it stands, for unique colours and characters and for
 * elements that the generator's naming rules assign to the same kind. Those rules are then tried
 * alone on names that match one rule, several or none. The remaining tests copy the shipped text,
 * change one piece of it and expect Parse to throw a LegendError whose message names the fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "LevelTestSupport.h"
#include "tools/levels/LevelLegend.h"

using levels::ElementKind;
using levels::LevelLegend;

TEST(LevelLegend, ShippedLegendGivesEveryKindItsOwnOpaqueColourAndCharacter) {
  const auto& legend = leveltest::ShippedLegend();
  size_t kinds = 0;
  // Named entries share a kind with that kind's own row, so only unnamed ones are counted. The
  // total must match the number of kinds.
  for (const auto& entry : legend.Entries()) kinds += !entry.named;
  EXPECT_EQ(kinds, levels::AllElementKinds().size());
  std::set<std::string> colors;
  std::set<char> symbols;
  for (const auto& entry : legend.Entries()) {
    EXPECT_EQ(entry.color.a, 255) << entry.name;
    // insert reports false in second when the value is already in the set, which is how a
    // duplicate shows up.
    EXPECT_TRUE(colors.insert(entry.color.ToHex()).second) << entry.name;
    EXPECT_TRUE(symbols.insert(entry.symbol).second) << entry.name;
    // The rule lookup returns an optional, so an element name that no rule accepts also fails this
    // comparison.
    EXPECT_EQ(levels::ElementKindRuledBy(entry.element), entry.kind) << entry.element;
  }
  EXPECT_EQ(legend.Of(ElementKind::WoodBox).element, "Wall Wood");
  // The empty character stands for no element, so the lookup must give null and not an entry.
  EXPECT_EQ(legend.FindBySymbol(legend.EmptySymbol()), nullptr);
}

TEST(LevelLegend, ANamedThingIsOneExactUsableObjectBesideItsKindsRotation) {
  const auto& legend = leveltest::ShippedLegend();
  const auto* wool = legend.FindBySymbol('W');
  ASSERT_NE(wool, nullptr);
  EXPECT_TRUE(wool->named);
  EXPECT_EQ(wool->kind, ElementKind::UsableObjectB);
  EXPECT_EQ(wool->element, "UsableObject_Type_B Ball Of Wool Blue");
  EXPECT_EQ(legend.Of(ElementKind::UsableObjectB).element, "UsableObject_Type_B") << "the kind's own row is the rotation";
}

TEST(LevelLegend, GeneratorRulesDecideWhichKindAnElementNameBuilds) {
  EXPECT_EQ(levels::ElementKindRuledBy("Wall Iron"), ElementKind::IronBox);
  EXPECT_EQ(levels::ElementKindRuledBy("Wall Whole"), ElementKind::WallHole);
  // An earlier rule takes the name: a pipe row mentioning a tunnel is still a pipe.
  EXPECT_EQ(levels::ElementKindRuledBy("Wall Pipe Tunnel"), ElementKind::Pipe);
  // The name mentions both a cheese and a cat, and the cat wins.
  EXPECT_EQ(levels::ElementKindRuledBy("Cheese Cat A"), ElementKind::CatA);
  // Naming two kinds of box at once matches neither of them, so the result is empty and not the
  // first match.
  EXPECT_EQ(levels::ElementKindRuledBy("Wall Wood Wall Iron"), std::nullopt);
  EXPECT_EQ(levels::ElementKindRuledBy("Obstacle"), std::nullopt);  // the generator tests "Obsticle"
}

namespace {

// The shipped legend's text with one replacement, so each case breaks exactly one thing.
std::string ShippedLegendWith(const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced, so the search text must be specific enough to hit the
  // intended row. If it is absent, the expectation records that, and replace then throws
  // out_of_range because npos lies beyond the text.
  std::ifstream in(leveltest::LevelSourcesDir() / "legend.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

struct BrokenLegend {
  const char* fault;
  std::string from, to;
  std::string expected;
};

} // namespace

TEST(LevelLegend, BrokenLegendIsRefusedWithOneLineNamingTheFault) {
  const std::vector<BrokenLegend> cases = {
      {"colour used twice", "\"#C08040\"", "\"#6B5B4B\"", "colour #6B5B4BFF is taken by wall"},
      {"character used twice", "\"char\": \"w\"", "\"char\": \"#\"", "character '#' is taken by wall"},
      {"kind listed twice", "\"name\": \"trap\",            \"element\": \"Trap\"",
       "\"name\": \"cheese\",            \"element\": \"Cheese\"", "\"cheese\" is listed twice"},
      {"unknown kind", "\"name\": \"trap\"", "\"name\": \"mousetrap\"", "no such element kind"},
      {"element of another rule", "\"Trap\"", "\"Trap Insect\"", "would not build this kind"},
      {"colour with alpha", "\"#9A2E8A\"", "\"#9A2E8A80\"", "is not #RRGGBB"},
      {"empty character used", "\"char\": \"w\"", "\"char\": \".\"", "means empty"},
      {"not JSON", "{", "[{", "not valid JSON"},
      {"named thing of a kind that is not a usable object", "\"of\": \"usable_object_b\", \"element\": \"UsableObject_Type_B Baloon\"",
       "\"of\": \"trap\", \"element\": \"Trap Baloon\"", "only usable objects can be named"},
      {"named thing under a kind's own name", "\"name\": \"balloon\"", "\"name\": \"trap\"", "needs a name of its own"},
      {"named thing with another's element", "\"UsableObject_Type_B Baloon\"", "\"UsableObject_Type_B Battery\"",
       "is taken by balloon"},
  };
  for (const auto& c : cases) {
    try {
      LevelLegend::Parse(ShippedLegendWith(c.from, c.to), "legend.json");
      // Reached only when Parse returns normally, which means the broken legend was accepted.
      ADD_FAILURE() << c.fault << ": accepted";
    } catch (const levels::LegendError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.expected), std::string::npos) << c.fault << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.fault;
      EXPECT_TRUE(message.starts_with("legend.json: ")) << message;
    }
  }
}

TEST(LevelLegend, LegendMissingAKindIsRefused) {
  // The whole row goes, its trailing comma included, so the missing kind is the fault and not
  // broken JSON. The spacing must match the legend file exactly.
  std::string text = ShippedLegendWith(
      "{\"name\": \"trap\",            \"element\": \"Trap\",                \"char\": \"T\", \"color\": \"#9A2E8A\"},", "");
  EXPECT_THROW(
      {
        try {
          LevelLegend::Parse(text, "legend.json");
        } catch (const levels::LegendError& error) {
          EXPECT_NE(std::string(error.what()).find("kind \"trap\" is missing"), std::string::npos) << error.what();
          // EXPECT_THROW sees only the type of an exception. The inner handler checks the message
          // and then throws it on so that the outer check still counts it.
          throw;
        }
      },
      levels::LegendError);
}
