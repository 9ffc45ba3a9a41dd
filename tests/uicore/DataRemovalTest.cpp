/*
 * Runs the erasing of saved progress through the settings buttons and checks both the live game
 * manager and the record read back from disk. The fixture seeds level statuses, an episode status,
 * lives and volume, saves them and opens the settings, and the tests tap on from there. One test
 * answers yes twice and expects new level statuses and level 1 selected, with the rest kept. The
 * table-driven test backs out at either question and expects nothing to change.
 */
#include "LoadingManagerScript.h"
#include "SettingsFixture.h"
#include "engine/ui/Image.h"

namespace {

using uicoretest::SettingsFixture;

const std::string kDialog = "Remove Data Menu Panel";
const std::string kYes = kDialog + "/Button Confirm RemoveDataMenyPanel (Yes)";
const std::string kNo = kDialog + "/Button Cancel RemoveDataMenyPanel (No)";
const std::string kClose = kDialog + "/Button Close RemoveDataMenyPanel";

class DataRemovalTest : public SettingsFixture {
protected:
  // A player half way through the game, at the settings panel of the start menu.
  void StartWithProgress() {
    StartMenu();
    // Written to the live manager and saved before the settings open, so memory and file agree
    // when a test begins. ExpectProgressKept compares both with this same list.
    gameManager->levelsStatusArray = {3, 2, 3, 4, 0};
    gameManager->episodesStatusArray[2] = -1;
    gameManager->playerLivesCounter = 4;
    gameManager->musicVolume = 0.3f;
    gameManager->SaveGameDataToFile();
    OpenSettings();
  }
  // Any n other than 1 reads the second label. ActiveSelf is the label's own switch, so the panel
  // around it is checked separately.
  bool QuestionShown(int n) const {
    eng::TextLabel* q = n == 1 ? ui->RemoveDataMenyPanelQuestion_1_TMP : ui->RemoveDataMenyPanelQuestion_2_TMP;
    return q->Object().ActiveSelf();
  }
  eng::Color Background() const { return ui->RemoveDataMenyPanelImageInfoBack->GetComponent<eng::Image>()->GetColor(); }
  void ExpectProgressKept() {
    EXPECT_EQ(gameManager->levelsStatusArray, (std::vector<int>{3, 2, 3, 4, 0}));
    EXPECT_EQ(ReadSavedGame()->levelsStatusArray, (std::vector<int>{3, 2, 3, 4, 0}));
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "0");
  }
};

TEST_F(DataRemovalTest, TwoConfirmationsRemoveTheProgressOnlyAndStartLevelOne) {
  auto* loader = scene().CreateObject("Loading Manager")->AddComponent<LoadingManagerScript>();
  StartWithProgress();
  TapWhenFree("Settings Menu Panel/Button Remove Data");
  EXPECT_TRUE(ui->removeDataMenuPanel->ActiveSelf());
  EXPECT_TRUE(QuestionShown(1));
  EXPECT_FALSE(QuestionShown(2));
  EXPECT_FLOAT_EQ(Background().g, 1.0f) << "white";
  EXPECT_TRUE(ui->AreClicksBlocked()) << "each step blocks touches for 1.5 s before it acts";

  TapWhenFree(kYes);
  EXPECT_FALSE(QuestionShown(1));
  EXPECT_TRUE(QuestionShown(2));
  EXPECT_FLOAT_EQ(Background().r, 1.0f);
  // White and red both have full red, so green is the channel that tells them apart: 1.0 before,
  // about 0.157 now.
  EXPECT_NEAR(Background().g, 40.0f / 255.0f, 1e-6f) << "red";
  // Stops just short of the 3 s hold, and the statuses must still be untouched after a single yes.
  harness.StepSeconds(2.9);
  EXPECT_TRUE(ui->AreClicksBlocked()) << "the second question holds touches for 3 s";
  EXPECT_EQ(gameManager->levelsStatusArray, (std::vector<int>{3, 2, 3, 4, 0}));

  TapWhenFree(kYes);
  // Level 1 goes to 4, open with no cheese earned, and the others to 0, locked. The array keeps
  // its five entries.
  EXPECT_EQ(gameManager->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "1");
  EXPECT_EQ(gameManager->currentSceneNumber, 1);
  GameManagerScript* next = ReadSavedGame();
  EXPECT_EQ(next->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(next->episodesStatusArray[2], -1);
  EXPECT_EQ(next->playerLivesCounter, 4);
  EXPECT_FLOAT_EQ(next->musicVolume, 0.3f);
  harness.StepSeconds(1.1);
  EXPECT_TRUE(loader->_isLoading) << "level 1 loads behind the cover";
}

struct CancelCase {
  const char* name;
  int yesPresses; // answered before cancelling: 0 at the first question, 1 at the second
  // Points at one of the path constants above, which live for the whole run. It is dereferenced in
  // the test body, not while the table is built.
  const std::string* button;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class DataRemovalCancel : public DataRemovalTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(DataRemovalCancel, CancellingAtEitherQuestionChangesNothingAndTheNextTryStartsAgain) {
  StartWithProgress();
  TapWhenFree("Settings Menu Panel/Button Remove Data");
  for (int i = 0; i < GetParam().yesPresses; ++i) TapWhenFree(kYes);
  TapWhenFree(*GetParam().button);
  EXPECT_FALSE(ui->removeDataMenuPanel->ActiveSelf());
  EXPECT_EQ(ui->_removeDataConfirmationCounter, 0);
  ExpectProgressKept();
  // A second try shows that the counter's return to 0 has an effect: even after one yes, the first
  // question is asked again.
  TapWhenFree("Settings Menu Panel/Button Remove Data");
  EXPECT_TRUE(QuestionShown(1));
  EXPECT_FALSE(QuestionShown(2));
}

INSTANTIATE_TEST_SUITE_P(Table, DataRemovalCancel,
                         ::testing::Values(CancelCase{"No at the first question", 0, &kNo},
                                           CancelCase{"Close at the first question", 0, &kClose},
                                           CancelCase{"No at the second question", 1, &kNo},
                                           CancelCase{"Close at the second question", 1, &kClose}));

} // namespace
