/*
 * Builds the list of clip names once from a compact table and hands out the same list on each
 * call. expand writes the themes first and then the families in table order, turning a counted
 * family into numbered names. ClipCategory matches some of these names by exact text or prefix, so
 * a spelling changed here can move a clip to another category.
 */
#include "ClipCatalogue.h"


namespace {

// A name with a count n stands for name + " " + 1..n (the game appends the number); themes have no space.
struct NameFamily {
  const char* name;
  // 0 means the name is used as it stands, with no number; 1 would give a single name ending in "
  // 1".
  int count;
};

constexpr NameFamily kFamilies[] = {
    {"FX-ENEMY-Consuming Drink", 0}, {"FX-ENEMY-Consuming Food", 0}, {"FX-ENEMY-Consuming Start", 0},
    {"FX-ENEMY-Consuming Stop", 0}, {"FX-ENEMY-Disappointed", 4}, {"FX-ENEMY-Dizzy Countdown", 0},
    {"FX-ENEMY-Hunting", 0}, {"FX-ENEMY-Idle", 3}, {"FX-ENEMY-In Pain", 0}, {"FX-ENEMY-Noticing", 0},
    {"FX-ENEMY-Pain", 0}, {"FX-ENEMY-Succeded", 0}, {"FX-ENEMY-Tangled Completed", 0},
    {"FX-ENEMY-Tangling", 0}, {"FX-ENEMY-Using object", 0}, {"FX-GAME-Bonus Sound", 0},
    {"FX-GAME-Character In StickyStain", 0}, {"FX-GAME-Electric Discharge", 0},
    {"FX-GAME-Electric Sparks", 0}, {"FX-GAME-Energy Bar Filling", 0}, {"FX-GAME-Finish Point Ready", 0},
    {"FX-GAME-Insect", 0}, {"FX-GAME-Lose 1", 0}, {"FX-GAME-Lose 2", 0}, {"FX-GAME-Object Moving", 0},
    {"FX-GAME-Obstacle", 0}, {"FX-GAME-Pause Activated", 0}, {"FX-GAME-Pause Deactivated", 0},
    {"FX-GAME-Pipe", 0}, {"FX-GAME-Punch", 0}, {"FX-GAME-Soundwave", 0}, {"FX-GAME-Spider Bitting", 0},
    {"FX-GAME-Spring", 4}, {"FX-GAME-Suprise", 0}, {"FX-GAME-Trap Closing", 0}, {"FX-GAME-Walking", 0},
    {"FX-GAME-Win 1", 0}, {"FX-GAME-Win 2", 0}, {"FX-PLAYER-Bite", 4}, {"FX-PLAYER-Eating Completed", 0},
    {"FX-PLAYER-Happy", 2}, {"FX-PLAYER-Hurted", 0}, {"FX-PLAYER-Interacting A", 0},
    {"FX-PLAYER-Interacting B", 0}, {"FX-PLAYER-Pushing", 0}, {"FX-PLAYER-Release Object", 0},
    {"FX-PLAYER-Running", 0}, {"FX-PLAYER-Sad", 0}, {"FX-PLAYER-Teezing", 0}, {"FX-PLAYER-Voice", 20},
    {"FX-UI-Best Score", 0}, {"FX-UI-Bonus Info", 0}, {"FX-UI-Button Default", 0},
    {"FX-UI-Cheese Updating", 0}, {"FX-UI-Intro Start Level", 0}, {"FX-UI-Level Not Completed", 0},
    {"FX-UI-No Internet", 0}, {"FX-UI-Points Collected", 0}};

std::vector<std::string> expand() {
  std::vector<std::string> names;
  for (int theme = 0; theme <= 3; ++theme) {
    names.push_back("THEME-NR-" + std::to_string(theme));
  }
  for (const NameFamily& family : kFamilies) {
    if (family.count == 0) {
      names.emplace_back(family.name);
    }
    // Runs no round for count 0; {"FX-GAME-Spring", 4} gives "FX-GAME-Spring 1" to "FX-GAME-Spring
    // 4".
    for (int n = 1; n <= family.count; ++n) {
      names.push_back(std::string(family.name) + " " + std::to_string(n));
    }
  }
  return names;
}

}  // namespace

const std::vector<std::string>& ClipCatalogue::gameClipNames() {
  // A local static is filled on the first call, and the returned reference stays valid until the
  // program ends.
  static const std::vector<std::string> names = expand();
  return names;
}
