// The synthesizer that makes the game's sounds: envelopes, pitch, filters, loops, themes and recipe errors.
#include "ClipCheck.h"
#include "ClipMetrics.h"
#include "ClipRenderer.h"
#include "Envelope.h"
#include "NoteName.h"
#include "NoteSequence.h"
#include "RecipeBook.h"
#include "RecipeError.h"
#include "Spectrogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kRate = 44100;

// Takes recipes as JSON text through the same path as a recipe file: the book turns them into clip
// recipes, and the renderer turns those into samples.
class Synth : public ::testing::Test {
 protected:
  // Two instruments that differ in how they end: "beep" has a sustain level and holds for as long
  // as its note, while "hit" has none and is over once its decay is.
  Synth() {
    book_.addInstruments(R"({"instruments": {
      "beep": [{"wave": "sine", "ratio": 1, "env": {"attack": 0.01, "decay": 0.05, "sustain": 0.8, "release": 0.05}}],
      "hit": [{"wave": "noise", "env": {"attack": 0.001, "decay": 0.05}}]}})",
                         "test instruments");
  }

  std::vector<ClipRecipe> recipes(const std::string& clipsJson) const { return book_.clips(clipsJson, "test.json"); }
  // Wraps a single clip in the list the book expects and renders the first result, so a clip with
  // variants would yield only its first.
  AudioClip render(const std::string& oneClipJson) const {
    return ClipRenderer(kRate).render(recipes(R"({"clips": [)" + oneClipJson + "]}").at(0));
  }
  // The text returned when nothing is thrown matches none of the expected reasons, so a recipe
  // accepted by mistake fails with a readable message.
  std::string errorOf(const std::string& clipsJson) const {
    try {
      recipes(clipsJson);
    } catch (const RecipeError& e) {
      return e.what();
    }
    return "no error";
  }

  RecipeBook book_;
};

// Cuts out the samples from one time up to, but not including, another. Both times are in seconds
// and must lie within the clip, as the iterators are not checked.
AudioClip slice(const AudioClip& clip, double from, double to) {
  AudioClip part;
  part.sampleRate = clip.sampleRate;
  part.samples.assign(clip.samples.begin() + static_cast<long>(from * clip.sampleRate),
                      clip.samples.begin() + static_cast<long>(to * clip.sampleRate));
  return part;
}

double rmsDb(const AudioClip& clip, double from, double to) { return ClipMetrics::measure(slice(clip, from, to)).rmsDb; }

TEST(Envelope, RisesHoldsDecaysToSustainAndReleasesAfterTheGate) {
  // In order: attack 0.1, hold 0.05, decay 0.2, sustain 0.5, release 0.3, and a last value that,
  // at 1.0, makes the slopes straight lines. With the gate at 1.0 the decay runs from 0.15 to
  // 0.35, so 0.25 is its middle, and the release ends at 1.3.
  const EnvelopeShape shape{0.1, 0.05, 0.2, 0.5, 0.3, 1.0};
  const Envelope held(shape, 1.0);
  EXPECT_NEAR(held.level(0.05), 0.5, 1e-9);   // half-way up the attack
  EXPECT_NEAR(held.level(0.12), 1.0, 1e-9);   // holding
  EXPECT_NEAR(held.level(0.25), 0.75, 1e-9);  // half-way down to the sustain level
  EXPECT_NEAR(held.level(0.8), 0.5, 1e-9);    // sustaining
  EXPECT_NEAR(held.level(1.15), 0.25, 1e-9);  // half-way through the release
  EXPECT_EQ(held.level(1.3), 0.0);
  EXPECT_NEAR(held.seconds(), 1.3, 1e-12);
}

TEST(Envelope, AStruckSoundEndsWhenItsDecayDoes) {
  // A negative gate stands for no set length. The envelope then takes its own: 0.01 attack + 0
  // hold + 0.2 decay = 0.21 seconds.
  const Envelope struck({0.01, 0.0, 0.2, 0.0, 0.5, 2.0}, -1.0);
  EXPECT_NEAR(struck.gate(), 0.21, 1e-12);
  EXPECT_GT(struck.level(0.05), struck.level(0.15));
  EXPECT_EQ(struck.level(0.3), 0.0);  // nothing left to release
}

TEST_F(Synth, TheLoudestSampleLandsOnTheRequestedPeak) {
  const AudioClip clip = render(R"({"name": "a", "peak": -6, "layers": [{"instrument": "beep", "note": "a4", "length": 0.3}]})");
  EXPECT_NEAR(ClipMetrics::measure(clip).peakDb, -6.0, 0.01);
  EXPECT_NEAR(clip.seconds(), 0.35, 0.01);  // the held note and its release; the silent tail is trimmed
}

TEST_F(Synth, APitchSlideEndsAtItsTargetNote) {
  // A slide is counted in semitones: 12 make an octave, so 400 Hz ends at 800.
  const AudioClip clip = render(R"({"name": "slide", "layers": [{"wave": "sine", "freq": 400, "slide": 12, "glide": 0.2,
      "length": 0.6, "env": {"attack": 0.005, "sustain": 1, "decay": 0.01}}]})");
  // The slice begins after the 0.2-second glide is over and ends before the note does, so it
  // contains the target pitch only.
  EXPECT_NEAR(ClipMetrics::measure(slice(clip, 0.25, 0.55)).centroidHz, 800.0, 25.0);
}

TEST_F(Synth, ANarrowPulseWaveSitsOnZero) {
  // An offset would thump at the start and end of every blip and waste headroom.
  const AudioClip clip = render(R"({"name": "p", "layers": [{"wave": "square", "duty": 0.2, "freq": 441,
      "length": 0.5, "env": {"attack": 0.001, "decay": 0.01, "sustain": 1}}]})");
  // A plain pulse between -1 and 1 that is high for a fifth of its cycle averages 0.2 - 0.8 =
  // -0.6. The mean is near zero only if that offset has been taken out.
  double sum = 0.0;
  for (float s : clip.samples) sum += s;
  EXPECT_NEAR(sum / static_cast<double>(clip.samples.size()), 0.0, 0.005);
}

TEST_F(Synth, ALowPassFilterDarkensNoise) {
  // The filter text is pasted in right behind the layer's last field, so it has to bring its own
  // leading comma or be empty.
  const auto centroid = [&](const std::string& filter) {
    return ClipMetrics::measure(render(R"({"name": "n", "layers": [{"wave": "noise", "length": 0.5)" + filter + "}]}"))
        .centroidHz;
  };
  const double open = centroid("");
  const double filtered = centroid(R"(, "filter": {"type": "lowpass", "cutoff": 500})");
  // Noise spread evenly up to half the sample rate would average about 11000 Hz; 8000 leaves room
  // for chance.
  EXPECT_GT(open, 8000.0);
  EXPECT_LT(filtered, open / 4.0);
}

TEST_F(Synth, ANoteRingingOverTheLoopPointCarriesOnAtTheStart) {
  // A beep from 0.9 s to 1.2 s in a one-second loop: its last part is heard at the loop's start.
  const AudioClip clip = render(R"({"name": "FX-GAME-Walking", "loop": 1.0, "layers": [
      {"instrument": "beep", "note": "a4", "at": 0.9, "length": 0.25},
      {"wave": "noise", "length": "loop", "gain": 0.02}]})");
  EXPECT_NEAR(clip.seconds(), 1.0, 1e-9);
  // The first stretch holds the end of the wrapped beep, the second only the faint noise. 20 dB
  // means at least ten times the amplitude.
  EXPECT_GT(rmsDb(clip, 0.0, 0.15), rmsDb(clip, 0.5, 0.8) + 20.0);
  EXPECT_EQ(ClipCheck::problems("FX-GAME-Walking", ClipMetrics::measure(clip)), std::vector<std::string>{});
}

TEST_F(Synth, ASteadyLayerAcrossTheWholeLoopHasNoSeam) {
  // 97 Hz makes 67.9 cycles in 0.7 seconds, so the saw does not meet its own start, and noise
  // never does. Only the blend at the seam can hide the join.
  const AudioClip clip = render(R"({"name": "FX-GAME-Object Moving", "loop": 0.7, "layers": [
      {"wave": "noise", "length": "loop", "filter": {"type": "bandpass", "cutoff": 600, "q": 2}},
      {"wave": "saw", "freq": 97, "length": "loop", "gain": 0.3}]})");
  const ClipMetrics m = ClipMetrics::measure(clip);
  EXPECT_EQ(ClipCheck::problems("FX-GAME-Object Moving", m), std::vector<std::string>{});
  // The cross-fade keeps the level even: no dip where the tail was folded in.
  EXPECT_NEAR(rmsDb(clip, 0.0, 0.05), rmsDb(clip, 0.3, 0.35), 2.0);
}

TEST_F(Synth, AnAutomaticSeamMakesBothSidesOfALoudDownbeatAlike) {
  // A hit on the downbeat and a hush before it: cut at the downbeat, the two sides of the seam differ.
  const std::string loop = R"("bpm": 120, "patterns": {"p": "c5/1 r/3"}, "tracks": [{"instrument": "beep", "play": "p"}])";
  const AudioClip atDownbeat = render(R"({"name": "THEME-NR-0", )" + loop + "}");
  const AudioClip matched = render(R"({"name": "THEME-NR-0", "seam": "auto", )" + loop + "}");
  const auto seamProblems = [](const AudioClip& clip) {
    std::string found;
    for (const std::string& p : ClipCheck::problems("THEME-NR-0", ClipMetrics::measure(clip))) {
      // Keeps only problems about looping: this two-second clip is also far too short for a theme,
      // which does not matter here.
      if (p.find("loop") != std::string::npos) found += p;
    }
    return found;
  };
  EXPECT_NE(seamProblems(atDownbeat), "");
  EXPECT_EQ(seamProblems(matched), "");
  // Choosing another seam may move where the loop is cut, but must not change how long it is, or
  // the music would lose its beat.
  EXPECT_EQ(matched.samples.size(), atDownbeat.samples.size());
}

TEST_F(Synth, AThemeLastsItsBeatsAndPlaysNotesOnTheBeat) {
  // "p" is 1 + 1 + 2 = 4 beats and is played twice. "q" also has 4 beats and is written once, so
  // it has to repeat to fill the eight.
  const AudioClip clip = render(R"({"name": "t", "bpm": 120, "patterns": {"p": "r/1 a4/1 r/2", "q": "x/0.5 r/3.5"},
      "tracks": [{"instrument": "beep", "play": "p p"}, {"instrument": "hit", "play": "q", "gain": 0.3}]})");
  EXPECT_NEAR(clip.seconds(), 4.0, 1e-9);  // 8 beats at 120 a minute
  EXPECT_LT(rmsDb(clip, 0.1, 0.45), -40.0);  // rest, after the hit has died away
  // One beat is half a second, so after a one-beat rest the note sounds from 0.5 to 1.0 seconds.
  EXPECT_GT(rmsDb(clip, 0.55, 0.9), -20.0);  // the note on beat two
}

TEST_F(Synth, RenderingIsRepeatableAndVariantsDiffer) {
  const std::string json = R"({"clips": [{"name": "FX-GAME-Spring", "variants": 3, "vary": {"pitch": [0.5, 2]},
      "layers": [{"instrument": "beep", "note": "a4", "length": 0.1}, {"instrument": "hit"}]}]})";
  const auto first = recipes(json);
  // Asserted before indexing: one entry with three variants must become three recipes.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[2].name, "FX-GAME-Spring 3");
  const ClipRenderer renderer(kRate);
  // The JSON is read a second time and the samples are compared exactly. The noise in "hit" must
  // therefore come out the same on every run and can't depend on a free-running random source.
  EXPECT_EQ(renderer.render(first[0]).samples, renderer.render(recipes(json)[0]).samples);
  EXPECT_NE(first[0].layers[0].frequency, first[1].layers[0].frequency);
}

TEST_F(Synth, BadRecipesAreRefusedSayingWhereAndWhy) {
  // Each recipe has one fault, and the expected text covers the reason and often the place, with
  // layers and tracks counted from 1. In the track case the patterns last 4 and 3 beats, and 3
  // does not go into 4 a whole number of times.
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"clips": [{"name": "a", "layers": [{"wave": "sine", "frq": 3}]}]})", "clip 'a' layer 1: unknown field 'frq'"},
      {R"({"clips": [{"name": "a", "layers": [{"wave": "kazoo"}]}]})", "unknown wave 'kazoo'"},
      {R"({"clips": [{"name": "a", "layers": [{"instrument": "tuba"}]}]})", "unknown instrument 'tuba'"},
      {R"({"clips": [{"name": "a", "layers": [{"note": "h4"}]}]})", "bad note 'h4'"},
      {R"({"clips": [{"name": "a", "peak": 0, "layers": [{"note": "a4"}]}]})", "'peak' must be below 0 dBFS"},
      {R"({"clips": [{"name": "a", "layers": [{"env": {"attack": -1}}]}]})", "'attack' must be above 0"},
      {R"({"clips": [{"name": "a"}]})", "clip 'a': has no layers"},
      {R"({"clips": [{"layers": []}]})", "a clip needs a 'name'"},
      {R"({"clips": [{"name": "t", "bpm": 90, "patterns": {"p": "c4/1 q9"}, "tracks": [{"instrument": "beep", "play": "p"}]}]})",
       "pattern 'p': bad note 'q9'"},
      {R"({"clips": [{"name": "t", "bpm": 90, "patterns": {"p": "c4/4", "q": "c4/3"},
          "tracks": [{"instrument": "beep", "play": "p"}, {"instrument": "beep", "play": "q"}]}]})",
       "track 2: its length does not divide"},
      {R"({"clips": [)", "test.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    const std::string error = errorOf(c.json);
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted '" << c.says << "', got: " << error;
    // Messages have to fit on one line, including the one for text that is not valid JSON.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(NoteSequence, ReadsNotesChordsRestsHitsAndRepeats) {
  // The rest makes no event and "*4" makes four, so there are 1 + 1 + 4 + 1 = 7. The beats add up
  // to 1 + 0.5 + 2 + 4 * 0.25 + 0.25 = 4.75.
  const NoteSequence s = NoteSequence::parse("c4/1 e4+g4/0.5 | r/2 x/0.25*4 a4");
  ASSERT_EQ(s.events().size(), 7u);
  EXPECT_EQ(s.events()[1].midi, (std::vector<int>{64, 67}));
  EXPECT_DOUBLE_EQ(s.events()[2].beat, 3.5);  // after the rest
  EXPECT_TRUE(s.events()[2].midi.empty());    // a hit
  EXPECT_DOUBLE_EQ(s.events()[6].beats, 0.25);  // a length carries on to the next notes
  EXPECT_DOUBLE_EQ(s.beats(), 4.75);
  // A note must last some time: zero is refused, not skipped.
  EXPECT_THROW(NoteSequence::parse("c4/0"), std::invalid_argument);
}

TEST(NoteName, NamesMapToMidiNotesAndPitches) {
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"a4", 69}, {"c4", 60}, {"bb3", 58}, {"f#5", 78}, {"c0", 12}, {"B2", 47}};
  // The number is 12 * (octave + 1) plus the semitones above c. For "bb3", b flat in octave 3,
  // that is 48 + 10 = 58. Capitals are accepted too.
  for (const auto& c : cases) {
    int midi = 0;
    ASSERT_TRUE(NoteName::toMidi(c.name, midi)) << c.name;
    EXPECT_EQ(midi, c.midi) << c.name;
  }
  int unused = 0;
  // Refused are an empty name, a letter beyond g, a missing octave and an octave of two digits.
  // "cb" is a c flat without an octave, not two notes.
  for (const char* bad : {"", "h2", "c", "c#", "cb", "a44"}) EXPECT_FALSE(NoteName::toMidi(bad, unused)) << bad;
  // Twelve semitones above a4, which is note 69 at 440 Hz, so twice the frequency.
  EXPECT_NEAR(NoteName::frequency(81), 880.0, 1e-9);
}

}  // namespace
