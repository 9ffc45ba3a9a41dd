// The progress model of the game manager: level and episode status arrays, episodes and access,
// growth of an older saved array, recording a completed level, and made-up progress for test builds.
#include <algorithm>

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
// An entry of -1 marks an open episode, as CheckIsLevelFromEpisodeWithAccess reads it, so a new
// player starts with the first two episodes open.
constexpr int kInitialEpisodes[] = {-1, -1, 5, 4, 3, 3, 2, 2, 2, 1, 1};
}

int GameManagerScript::GetEpisodeNrForGivenLevel(int givenLevelNr) const {
  // The menu's level 0 counts as episode 1, which keeps the result at 1 or more.
  if (givenLevelNr <= 0) return 1;
  const std::vector<int> empty;
  const auto& thresholds = applicationBuildSettingsScriptRef ? applicationBuildSettingsScriptRef->episodesTresholdsArray : empty;
  // Each threshold is the last level of its episode, and the list must ascend for the first match
  // to be right. With {10, 20, 30}, level 10 is in episode 1, level 11 in episode 2 and level 31
  // in episode 4, one past the list.
  for (size_t i = 0; i < thresholds.size(); ++i)
    if (thresholds[i] >= givenLevelNr) return static_cast<int>(i) + 1;
  return static_cast<int>(thresholds.size()) + 1;
}

bool GameManagerScript::CheckIsLevelFromEpisodeWithAccess(int givenEpisodeNr) const {
  // Episodes are restricted only while ads are enabled. Otherwise the stored statuses are not
  // consulted and every episode is open.
  if (!applicationBuildSettingsScriptRef || !applicationBuildSettingsScriptRef->isAdEnabled) return true;
  size_t index = static_cast<size_t>(std::max(0, givenEpisodeNr - 1));
  // Episode numbers start at 1 and indexes at 0. An episode beyond the end of the array counts as
  // closed.
  return index < episodesStatusArray.size() && episodesStatusArray[index] == -1;
}

void GameManagerScript::ManageAccessRestrictionnPanel(bool shouldLevelBeAccessed) {
  if (CanvasUI_ScriptRef && CanvasUI_ScriptRef->accessRestrictionPanel)
    CanvasUI_ScriptRef->accessRestrictionPanel->SetActive(!shouldLevelBeAccessed);
}

void GameManagerScript::ResetLevelsStatusArray() {
  // Level 1 is marked 4, the level to be played next, and the rest 0. Setting the length
  // afterwards also handles a build with no levels, where the array simply ends up empty.
  levelsStatusArray.assign(1, 4);
  levelsStatusArray.resize(static_cast<size_t>(LevelsAmountInGame()), 0);
}

void GameManagerScript::ResetEpisodesStatusArray() {
  // The length has to be set first, because the copy below writes into elements that must already
  // exist.
  episodesStatusArray.resize(kEpisodesCount, 0);
  std::copy(std::begin(kInitialEpisodes), std::end(kInitialEpisodes), episodesStatusArray.begin());
}

void GameManagerScript::MergeNewLevelsWithExistingOnes() {
  size_t oldLength = levelsStatusArray.size();
  eng::Log::Info("[Resizing levelsStatusArray] bo " + std::to_string(oldLength) + " != " +
                 std::to_string(LevelsAmountInGame()));
  bool hadFrontier = std::find(levelsStatusArray.begin(), levelsStatusArray.end(), 4) != levelsStatusArray.end();
  levelsStatusArray.resize(static_cast<size_t>(LevelsAmountInGame()), 0);
  eng::Log::Info("[Resizing levelsStatusArray] Nowa dlugosc levelsStatusArray.Length = " +
                 std::to_string(levelsStatusArray.size()));
  // If all the old levels were finished, no 4 is left and the player would have no way into the
  // new ones, so the first added level gets it. {3, 2, 3} grown to five levels becomes {3, 2, 3,
  // 4, 0}.
  if (!hadFrontier && oldLength < levelsStatusArray.size()) levelsStatusArray[oldLength] = 4;
}

void GameManagerScript::UpdateLevelsStatusArray() {
  int n = currentSceneNumber;
  int c = collectedCheases;
  // Keeps out the menu, whose number 0 would give index -1, and any level beyond the array.
  if (n < 1 || static_cast<size_t>(n) > levelsStatusArray.size()) return;
  int& entry = levelsStatusArray[static_cast<size_t>(n - 1)];
  // First completion of the level marked 4: it takes the cheese count and the mark moves on by
  // one. Finishing level 2 of {3, 4, 0} with two cheeses gives {3, 2, 4}.
  if (entry == 4) {
    entry = c;
    if (static_cast<size_t>(n) < levelsStatusArray.size()) {
      levelsStatusArray[static_cast<size_t>(n)] = 4;
      isResultImproved = true;
    } else {
      isResultImproved = false;
    }
  } else if (entry >= 1 && entry <= 3) {
    // A replay can only raise the stored result; an equal or lower count leaves it alone.
    if (c > entry) {
      entry = c;
      isResultImproved = true;
    } else {
      isResultImproved = false;
    }
  }
}

void GameManagerScript::AdjustEpisodesStatusArrayToLastLevel() {
  auto it = std::find(levelsStatusArray.begin(), levelsStatusArray.end(), 4);
  int f = it == levelsStatusArray.end() ? 1 : static_cast<int>(it - levelsStatusArray.begin());
  if (!applicationBuildSettingsScriptRef) return;
  int perEpisode = applicationBuildSettingsScriptRef->levelsPerEpisode;
  int thresholds = static_cast<int>(applicationBuildSettingsScriptRef->episodesTresholdsArray.size());
  if (thresholds < 2 || f <= perEpisode) return;
  // Index k is episode k + 1. With 10 levels per episode, 5 thresholds and f = 25, the loop opens
  // episode 2, goes on because 25 > 20, opens episode 3 and stops because 25 <= 30.
  for (int k = 1; static_cast<size_t>(k) < episodesStatusArray.size(); ++k) {
    episodesStatusArray[static_cast<size_t>(k)] = -1;
    if (k + 1 >= thresholds || f <= (k + 1) * perEpisode) break;
  }
}

void GameManagerScript::GenerateTestDataToGameManager(int givenLevel, int rangeAwaardDown, int rangeAwardUp,
                                                      int givenEpisode) {
  // Unless all three conditions hold, both arrays stay exactly as they were.
  if (givenLevel <= 0 || givenEpisode <= 1 || !isTestModeActive) return;
  GenerateTestLevelsStatusArray(givenLevel, rangeAwaardDown, rangeAwardUp);
  GenerateTestEpisodesStatusArray(givenEpisode);
}

void GameManagerScript::GenerateTestLevelsStatusArray(int givenLevel, int rangeDown, int rangeUp) {
  ResetLevelsStatusArray();
  for (size_t i = 0; i < levelsStatusArray.size(); ++i) {
    int index = static_cast<int>(i);
    // For givenLevel 4 in a build of six levels, the first three get random results, the fourth
    // gets 4 and the last two get 0.
    if (index < givenLevel - 1) {
      // Clamped into 1..3 before the range is judged, so no pair draws from an empty range.
      int down = std::clamp(rangeDown, 1, 3);
      int up = std::clamp(rangeUp, 1, 3);
      // A reversed pair such as 3 and 2 falls back to the full range 1 to 3.
      if (down > up) {
        eng::Log::Warning("TEST MODE could not generate numbers in requested range.");
        down = 1;
        up = 3;
      }
      levelsStatusArray[i] = GetRandom().IntInclusive(down, up);
    } else {
      levelsStatusArray[i] = index == givenLevel - 1 ? 4 : 0;
    }
  }
}

void GameManagerScript::GenerateTestEpisodesStatusArray(int givenEpisode) {
  ResetEpisodesStatusArray();
  // For givenEpisode 3 the first two entries become -1. The others draw 0 to 5, never -1, so they
  // stay closed.
  for (size_t i = 0; i < episodesStatusArray.size(); ++i)
    episodesStatusArray[i] = static_cast<int>(i) < givenEpisode - 1 ? -1 : GetRandom().IntInclusive(0, 5);
}
