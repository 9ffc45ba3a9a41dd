#pragma once
#include <filesystem>
#include <optional>
#include <string>

// A level a designer tries without rebuilding (--map FILE): a level source or a map image, checked
// as the content check checks shipped maps, then played in the place of a level of the game, so it
// gets that level's theme and cat skills. The map is written into a folder of its own that is
// searched before the game's resources, and that folder goes when the run ends.
class DesignerMap {
public:
  DesignerMap() = default;
  DesignerMap(const DesignerMap&) = delete;
  DesignerMap& operator=(const DesignerMap&) = delete;
  ~DesignerMap();

  // Puts the map in the slot of `level`; false and one line when the file is no playable map.
  bool PlayInSlot(const std::filesystem::path& file, int level, std::string& error);

private:
  std::optional<std::filesystem::path> folder_;
};
