// The squeak in the shipped playing scene: action button 1 pressed where it shows on the screen,
// and Space on the keyboard, each open the voice zone, cost 5 energy and play a squeak.
#include <functional>

#include "AudioManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

// The name ends up as the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
struct SqueakInput {
  const char* name;
  std::function<void(PlayingSceneFixture&)> press;
};

// GoogleTest finds this by argument type; without it a failing case would print the struct's raw
// bytes.
void PrintTo(const SqueakInput& input, std::ostream* os) { *os << input.name; }

class SqueakTest : public PlayingSceneFixture, public ::testing::WithParamInterface<SqueakInput> {
public:
  // Public because the parameter lambdas below call it from outside the class.
  void PressActionButton() { TapOn(ui->buttonAction_1); }
  void PressSpace() { PressAndReleaseKey(eng::Key::Space); }
};

bool AnySqueakPlaying(AudioManagerScript& audio) {
  // Any one of the numbered clips counts, so the test does not depend on which is picked.
  for (int n = 1; n <= 20; ++n)
    if (audio.IsPlaying("FX-PLAYER-Voice " + std::to_string(n))) return true;
  return false;
}

TEST_P(SqueakTest, TheMouseSqueaksAndItsVoiceZoneOpensForASecond) {
  PlayPastIntro("3");
  // The true lets the search find an inactive object, as the zone is until the first squeak.
  auto* voice = scene().FindObjectOfType<PlayerVoiceScript>(true);
  auto* player = scene().FindObjectOfType<PlayerControllerScript>();
  auto* audio = scene().FindObjectOfType<AudioManagerScript>();
  ASSERT_TRUE(voice && player && audio);
  ASSERT_FALSE(voice->Object().ActiveSelf()) << "the zone starts closed";
  const float energy = player->playerEnergy;

  GetParam().press(*this);
  EXPECT_TRUE(voice->Object().ActiveSelf());
  EXPECT_TRUE(voice->isVoiceEnabled);
  EXPECT_FLOAT_EQ(player->playerEnergy, energy - PlayerVoiceScript::kSqueakCost);
  EXPECT_TRUE(AnySqueakPlaying(*audio));

  // The extra 0.2 s gives the one-second closing some room.
  harness.StepSeconds(1.2);
  EXPECT_FALSE(voice->Object().ActiveSelf()) << "closed again after its second";
  GetParam().press(*this);
  EXPECT_TRUE(voice->Object().ActiveSelf()) << "and it opens again on the next press";
  // Measured from the first reading, so it also fails if energy drifts between the presses.
  EXPECT_FLOAT_EQ(player->playerEnergy, energy - 2 * PlayerVoiceScript::kSqueakCost);
}

// The casts hold only because the test body passes its own SqueakTest as the fixture.
INSTANTIATE_TEST_SUITE_P(
    EachWay, SqueakTest,
    ::testing::Values(SqueakInput{"ActionButton1", [](PlayingSceneFixture& f) { static_cast<SqueakTest&>(f).PressActionButton(); }},
                      SqueakInput{"Space", [](PlayingSceneFixture& f) { static_cast<SqueakTest&>(f).PressSpace(); }}),
    [](const ::testing::TestParamInfo<SqueakInput>& info) { return std::string(info.param.name); });

} // namespace
