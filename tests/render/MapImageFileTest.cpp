// Map images come from the install or an --assets folder: only a PNG of a map's size is decoded,
// whatever the file holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/PixelImage.h"
#include "support/TempAssets.h"

namespace {

struct MapFileCase {
  // Names a file in the CRUMBTRAIL_AREA_DATA folder.
  const char* fixture;
  const char* refusal; // empty when the map is read
};

// GoogleTest prints a failing case's parameter through this operator, so the message shows the
// fixture's name and not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const MapFileCase& c) { return out << c.fixture; }

class MapImageFile : public ::testing::TestWithParam<MapFileCase> {
protected:
  testsupport::TempAssets assets;
};

TEST_P(MapImageFile, IsReadOnlyWhenItIsAPngOfAMapsSize) {
  std::filesystem::create_directories(assets.Root() / "Maps");
  // The copy is called 1.png whatever the fixture was, so not-a-png.xcf also arrives with a .png
  // extension and has to be refused for its contents.
  std::filesystem::copy_file(std::filesystem::path(CRUMBTRAIL_AREA_DATA) / GetParam().fixture, assets.Root() / "Maps/1.png");
  std::string error;
  std::optional<eng::PixelImage> map = eng::PixelImage::LoadResource("Maps/1", error);
  if (std::string(GetParam().refusal).empty()) {
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->Width(), 3);
    EXPECT_EQ(map->Height(), 2);
    EXPECT_EQ(map->GetPixel(0, 0), eng::Color::FromBytes(255, 0, 0, 255));
    return;
  }
  EXPECT_FALSE(map);
  EXPECT_EQ(error, "cannot read the image \"" + (assets.Root() / "Maps/1.png").string() + "\": " + GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MapImageFile,
    ::testing::Values(MapFileCase{"three-by-two.png", ""},
                      MapFileCase{"not-a-png.xcf", "not a PNG image"},
                      MapFileCase{"cut-header.png", "not a PNG image"},
                      MapFileCase{"zero-width.png", "an empty image"},
                      MapFileCase{"4096-by-4096.png", "4096 by 4096 pixels is more than the 128 a side allowed"}),
    [](const auto& info) {
      // GoogleTest takes letters, digits and underscores in a case name, so "three-by-two.png"
      // becomes "three_by_two_png". The cast is needed because std::isalnum is undefined for a
      // negative char.
      std::string name;
      for (char c : std::string(info.param.fixture)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

} // namespace
