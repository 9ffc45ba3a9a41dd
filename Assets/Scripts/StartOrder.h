#pragma once

// The one list of the game's components that must start (and update) before or after the rest,
// which run in the scene's order at 0: the level generator builds the level before the game
// manager counts its cheese, and the built-in player steers only through a counted level.
enum class StartOrder : int {
  LevelGenerator = -100,
  GameManager = 10,
  AutoPlayer = 20,
};

constexpr int OrderOf(StartOrder order) { return static_cast<int>(order); }
