/*
 * Checks when the next-level button gives way to the rating prompt, and what each answer to the
 * prompt leaves behind. CompleteLevel brings level 3 to its end panel, the test sets the static
 * counters, and a tap on the button then either selects level 4 or opens the prompt. Opening the
 * prompt clears both counters, so counting starts afresh. The answer is checked in memory, in the
 * saved game and in the log, and the button is pressed again to see that the player can move on.
 */
#include "SettingsFixture.h"

namespace {

using uicoretest::SettingsFixture;

const std::string kNextLevel = "Succeded Menu Panel/Buttons Panel Succeded/Button Start Next Level";
// Also serves as the path prefix for the answer buttons, which sit directly under the prompt.
const std::string kPrompt = "Rate Game GPS Panel";

class RatingTest : public SettingsFixture {
protected:
  // Level 3 just completed with this many cheese, the next-level button in front of the player.
  void CompleteLevel(int cheese, bool ratingOn = true, bool answered = false) {
    settings->isRatingEnabled = ratingOn;
    StartScene("3", true);
    gameManager->wasGameRatedInGooglePlayStore = answered;
    gameManager->collectedCheases = cheese;
    // Clicks are blocked for a level's first two seconds, so the end panel is opened after that.
    harness.StepSeconds(2.1);
    ui->ActivateSuccededLevelPanel(true, cheese);
  }
  // Reads the scene selected, not a finished load. The fixed "4" ties this helper to tests that
  // complete level 3.
  bool NextLevelStarted() const { return GameManagerScript::staticSelectedCurrentScene == "4"; }
};

struct NextLevelCase {
  const char* name;
  int cheese;
  bool ratingOn;
  bool answered;
  int threeCheeseRuns;  // counted before this press
  int completions;      // counted before this press, this level's included
  bool prompt;          // the prompt comes instead of the next level
  int threeCheeseRunsAfter;
};
// GoogleTest finds this overload through the type's namespace and prints the row's name when a
// case fails.
void PrintTo(const NextLevelCase& c, std::ostream* os) { *os << c.name; }

class NextLevelOrRating : public RatingTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelOrRating, TheNextLevelButtonStartsTheNextLevelOrAsksForARating) {
  const NextLevelCase& c = GetParam();
  CompleteLevel(c.cheese, c.ratingOn, c.answered);
  // The counters are set after CompleteLevel, so the press starts from exactly the numbers in the
  // table.
  GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = c.threeCheeseRuns;
  GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese = c.completions;
  TapWhenFree(kNextLevel);
  EXPECT_EQ(ui->rateGameGPSPanel->ActiveSelf(), c.prompt);
  EXPECT_EQ(NextLevelStarted(), !c.prompt);
  EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese, c.threeCheeseRunsAfter);
  // The table holds no expected completion count for rows without a prompt, so it is checked just
  // for those that ask.
  if (c.prompt) {
    EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWith_1or2Cheese, 0);
  }
  EXPECT_TRUE(ui->succededMenuPanel->ActiveSelf()) << "the level end panel stays underneath";
}

// A press after a 3-cheese level adds one good run: 5 becomes 6 and the level starts, while 6
// becomes 7, which asks and resets to 0. Completions ask at 10 but not at 9. Either limit is
// enough alone, as 3 good runs with 10 completions show. Once the player has answered, or with
// rating off, the good runs stay at 6 even after 3 cheese.
INSTANTIATE_TEST_SUITE_P(
    Table, NextLevelOrRating,
    ::testing::Values(
        NextLevelCase{"3 cheese, the sixth good run counted", 3, true, false, 5, 1, false, 6},
        NextLevelCase{"3 cheese, the seventh press asks", 3, true, false, 6, 1, true, 0},
        NextLevelCase{"3 cheese ask even with few completions counted", 3, true, false, 6, 0, true, 0},
        NextLevelCase{"2 cheese, nine completions", 2, true, false, 0, 9, false, 0},
        NextLevelCase{"1 cheese, ten completions ask", 1, true, false, 3, 10, true, 0},
        NextLevelCase{"2 cheese do not count as good runs", 2, true, false, 6, 4, false, 6},
        NextLevelCase{"already rated or declined", 3, true, true, 6, 10, false, 6},
        NextLevelCase{"rating switched off in the build", 3, false, false, 6, 10, false, 6}));

// The flag and the store are separate results: declining sets and saves the flag without opening
// the store, and "later" does neither.
struct AnswerCase {
  const char* button;
  bool rated;   // the flag the answer leaves
  bool saved;   // the answer is in the saved file
  bool store;   // the store page opens
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.button; }

class RatingAnswers : public RatingTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RatingAnswers, EachAnswerClosesThePromptAndIsRememberedAsThePlayerChose) {
  const AnswerCase& c = GetParam();
  CompleteLevel(3);
  // Six runs plus this press make seven, which brings up the prompt.
  GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = 6;
  TapWhenFree(kNextLevel);
  ASSERT_TRUE(ui->rateGameGPSPanel->ActiveSelf());
  // Earlier messages are dropped, so the log checks below see just what the answer wrote.
  harness.Logs().Clear();
  TapWhenFree(kPrompt + "/" + c.button);
  EXPECT_FALSE(ui->rateGameGPSPanel->ActiveSelf());
  EXPECT_EQ(gameManager->wasGameRatedInGooglePlayStore, c.rated);
  // This reads the saved game back, so a flag changed only in memory would not pass.
  EXPECT_EQ(ReadSavedGame()->wasGameRatedInGooglePlayStore, c.saved);
  EXPECT_EQ(Logged("Open URL: " + LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE), c.store);
  EXPECT_EQ(Logged("Tu nadpisuje ze gracz oddal glos!"), c.store);
  EXPECT_FALSE(NextLevelStarted()) << "the answer alone starts nothing";
  // Answered: the next press starts the next level.
  TapWhenFree(kNextLevel);
  // This holds for "later" as well, though its flag stays false: the prompt cleared the counters,
  // so this press counts 1 and is far from asking again.
  EXPECT_TRUE(NextLevelStarted());
  EXPECT_FALSE(ui->rateGameGPSPanel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, RatingAnswers,
                         ::testing::Values(AnswerCase{"Button Rate Yes", true, true, true},
                                           AnswerCase{"Button star 1", true, true, true},
                                           AnswerCase{"Button star 2", true, true, true},
                                           AnswerCase{"Button star 3", true, true, true},
                                           AnswerCase{"Button star 4", true, true, true},
                                           AnswerCase{"Button star 5", true, true, true},
                                           AnswerCase{"Button No Rating", true, true, false},
                                           AnswerCase{"Button Rate Later", false, false, false}));

TEST_F(RatingTest, LaterLetsTheCountingStartAgainFromNothing) {
  CompleteLevel(3);
  GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese = 6;
  TapWhenFree(kNextLevel);
  TapWhenFree(kPrompt + "/Button Rate Later");
  TapWhenFree(kNextLevel);
  EXPECT_TRUE(NextLevelStarted());
  // The count goes from 6 to 7, is cleared to 0 by the prompt, and is raised to 1 by the second
  // press. Without the reset that press would ask again.
  EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWith_3Cheese, 1);
  EXPECT_TRUE(Logged("static Counter Accomplished Level With 3Cheese = 1"));
}

} // namespace
