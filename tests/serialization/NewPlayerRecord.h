#pragma once
#include "GameDataScript.h"

#include <algorithm>
#include <iterator>
#include <vector>

// A first run's record, as the reference new_player file holds it: 30 levels with the first one
// open, the starting episode lockers, one life, full volumes. Shared by the tests and the benchmarks.
inline GameDataScript NewPlayerRecord() {
  GameDataScript data;
  std::vector<int32_t> levels(30, 0);
  levels[0] = 4;
  std::vector<int32_t> episodes(GameDataScript::kEpisodesCount, 0);
  const int32_t firstEpisodes[] = {-1, -1, 5, 4, 3, 3, 2, 2, 2, 1, 1};
  std::copy(std::begin(firstEpisodes), std::end(firstEpisodes), episodes.begin());
  data._levelsStatusArrayData = levels;
  data._episodesStatusArrayData = episodes;
  data._playerLivesCounter = 1;
  data._controlsRunningBuffor = 0.9f;
  data._musicVolume = 1.0f;
  data._soundEffectsVolume = 1.0f;
  return data;
}
