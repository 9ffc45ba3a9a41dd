// A level's map is read without an image library when it is a plain PNG: the pixels must be what
// the full decoder reads, and anything out of the ordinary must still go to the full decoder.
#include <gtest/gtest.h>
#include <SDL.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PlainPng.h"
#include "engine/render/SdlImageFunctions.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes the highest byte first, as PNG stores its numbers: 13 becomes 00 00 00 0d.
void PutBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Lays out a chunk as length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data, so `start` is taken after the length is written. The type must
// have at least four characters.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0L, &out[start], static_cast<uInt>(out.size() - start))));
}

// Gives the value a PNG row filter expects for a byte from its neighbours. Paeth takes the
// neighbour closest to left + up - upLeft, with ties going to left, then up. For left 10, up 20
// and upLeft 12 the estimate is 18, the distances are 8, 2 and 6, and up wins with 20.
uint8_t Predict(int filter, int left, int up, int upLeft) {
  int estimate = left + up - upLeft;
  int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  int paeth = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
  const int predictions[] = {0, left, up, (left + up) / 2, paeth};
  return static_cast<uint8_t>(filter >= 0 && filter < 5 ? predictions[filter] : 0); // PNG knows filters 0 to 4
}

// A PNG of the given pixels (rows from the top, `channels` bytes each), row y filtered with
// filters[y % filters.size()], its data split over two IDAT chunks.
struct PngSketch {
  // The fields are written as they stand and not checked against each other: `pixels` must hold
  // width * height * channels bytes, and 4 channels go with colour type 6, 3 with type 2.
  int width = 0, height = 0, channels = 4;
  Bytes pixels;
  // Must not be empty, since the row number is taken modulo its size.
  std::vector<int> filters{0};
  uint8_t depth = 8, colourType = 6, interlace = 0;
  std::vector<std::pair<const char*, Bytes>> extraChunks; // before the data

  // Filters the rows, compresses them as one stream and wraps the result in chunks. Nothing is
  // refused here, so a test can also build files that a decoder should turn down.
  Bytes File() const {
    Bytes raw;
    size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) {
      int filter = filters[static_cast<size_t>(y) % filters.size()];
      raw.push_back(static_cast<uint8_t>(filter));
      const uint8_t* line = &pixels[y * rowBytes];
      for (size_t i = 0; i < rowBytes; ++i) {
        // Neighbours are the same channel of the adjoining pixels, taken from the unfiltered
        // picture, and count as 0 beyond the left and top edges.
        int left = i >= static_cast<size_t>(channels) ? line[i - channels] : 0;
        int up = y > 0 ? line[i - rowBytes] : 0;
        int upLeft = y > 0 && i >= static_cast<size_t>(channels) ? line[i - rowBytes - channels] : 0;
        // The difference wraps at 256: 5 with a prediction of 250 is stored as 11, and the reader
        // gets 250 + 11 = 261, which wraps back to 5.
        raw.push_back(static_cast<uint8_t>(line[i] - Predict(filter, left, up, upLeft)));
      }
    }
    // `size` goes in as the room available and comes back as the length used, hence the resize
    // after compressing.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes compressed(size);
    // An ASSERT cannot be used here, as it returns without a value and this method returns bytes.
    EXPECT_EQ(compress(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    compressed.resize(size);

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {depth, colourType, 0, 0, interlace});
    PutChunk(file, "IHDR", header);
    for (const auto& [type, data] : extraChunks) PutChunk(file, type, data);
    // The cut falls inside the compressed stream, so a reader has to join both chunks' data to
    // inflate it.
    size_t half = compressed.size() / 2;
    PutChunk(file, "IDAT", Bytes(compressed.begin(), compressed.begin() + static_cast<long>(half)));
    PutChunk(file, "IDAT", Bytes(compressed.begin() + static_cast<long>(half), compressed.end()));
    PutChunk(file, "IEND", {});
    return file;
  }
};

// Pixels that change from one to the next, so every filter has something to predict.
Bytes Gradient(int width, int height, int channels) {
  Bytes pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) pixels.push_back(static_cast<uint8_t>(x * 37 + y * 91 + c * 53 + x * y * 7));
  return pixels;
}

// The size of `rgb` must be a multiple of 3, as three bytes are read on each pass.
Bytes WithOpaqueAlpha(const Bytes& rgb) {
  Bytes rgba;
  for (size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  return rgba;
}

Bytes ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What the full decoder makes of the file, as RGBA rows from the top.
Bytes FullDecoderPixels(const fs::path& file) {
  std::string error;
  SDL_Surface* loaded = eng::SdlImageFunctions::Decode(file, error);
  EXPECT_TRUE(loaded) << error;
  // EXPECT_TRUE lets the function run on after a failure, so a null surface has to be turned away
  // here.
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  Bytes pixels;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because a surface's pitch may be longer than its pixels.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    pixels.insert(pixels.end(), row, row + static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

class PlainPngTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    scratch = fs::temp_directory_path() / ("crumbtrail-plainpng-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
  }
  void TearDown() override { fs::remove_all(scratch); }

  fs::path Save(const Bytes& file, const std::string& name) const {
    fs::path path = scratch / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
    return path;
  }

  fs::path scratch;
};

TEST_F(PlainPngTest, RgbAndRgbaRowsOfEveryFilterReadAsWrittenAndAsTheFullDecoderReadsThem) {
  for (int channels : {3, 4}) {
    // Each filter is tried alone, then mixed. With 7 rows the last list gives filters 4, 3, 2, 1,
    // 0, 4, 3.
    for (std::vector<int> filters : {std::vector<int>{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}}) {
      PngSketch sketch;
      sketch.width = 13;
      sketch.height = 7;
      sketch.channels = channels;
      sketch.colourType = channels == 4 ? 6 : 2;
      sketch.pixels = Gradient(sketch.width, sketch.height, channels);
      sketch.filters = filters;
      Bytes file = sketch.File();
      int width = 0, height = 0;
      Bytes rgba;
      std::string label = std::to_string(channels) + " channels, first filter " + std::to_string(filters[0]);
      ASSERT_TRUE(eng::PlainPng::Decode(file, width, height, rgba)) << label;
      EXPECT_EQ(width, 13);
      EXPECT_EQ(height, 7);
      Bytes expected = channels == 4 ? sketch.pixels : WithOpaqueAlpha(sketch.pixels);
      EXPECT_EQ(rgba, expected) << label;
      EXPECT_EQ(rgba, FullDecoderPixels(Save(file, "sketch.png"))) << label;
    }
  }
}

TEST_F(PlainPngTest, EveryShippedMapReadsAsTheFullDecoderReadsIt) {
  int maps = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(CRUMBTRAIL_GENERATED_ASSETS) / "Maps")) {
    if (entry.path().extension() != ".png") continue;
    ++maps;
    int width = 0, height = 0;
    Bytes rgba;
    ASSERT_TRUE(eng::PlainPng::Decode(ReadFile(entry.path()), width, height, rgba)) << entry.path();
    EXPECT_EQ(rgba, FullDecoderPixels(entry.path())) << entry.path();
  }
  // Without this count a folder with no maps would pass.
  EXPECT_GT(maps, 0);
}

TEST_F(PlainPngTest, AnythingButAWholePlainPngIsLeftToTheFullDecoder) {
  PngSketch plain;
  plain.width = 5;
  plain.height = 4;
  plain.pixels = Gradient(5, 4, 4);
  Bytes good = plain.File();

  struct Case {
    const char* what;
    Bytes file;
  };
  std::vector<Case> cases;
  // Each variant starts from a fresh copy of the plain sketch, so changes do not pile up from case
  // to case.
  auto variant = [&](const char* what, auto change) {
    PngSketch sketch = plain;
    change(sketch);
    cases.push_back({what, sketch.File()});
  };
  variant("interlaced", [](PngSketch& s) { s.interlace = 1; });
  variant("16 bits a channel", [](PngSketch& s) { s.depth = 16; });
  variant("grey with alpha", [](PngSketch& s) { s.colourType = 4; });
  variant("a gamma chunk", [](PngSketch& s) { s.extraChunks.push_back({"gAMA", {0, 0, 0xb1, 0x8f}}); });
  variant("a transparent colour", [](PngSketch& s) { s.extraChunks.push_back({"tRNS", {0, 1, 0, 2, 0, 3}}); });
  // Rows 1 and 3 get filter 5, for which Predict returns 0, so their bytes are stored unchanged
  // behind that filter number.
  variant("an unknown row filter", [](PngSketch& s) { s.filters = {0, 5}; });
  Bytes badChecksum = good;
  // Signature 8, chunk length and type 8, header data 13: byte 29 is the first of the checksum.
  badChecksum[8 + 8 + 13] ^= 0x01; // the header's checksum
  cases.push_back({"a damaged checksum", badChecksum});
  Bytes cut = good;
  // Removes the 12-byte IEND chunk and the last 8 bytes of the second IDAT chunk.
  cut.resize(cut.size() - 20);
  cases.push_back({"cut short", cut});
  Bytes trailing = good;
  trailing.push_back(0);
  cases.push_back({"bytes after the end", trailing});
  cases.push_back({"no PNG at all", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});

  int width = 0, height = 0;
  Bytes rgba;
  // The untouched file must decode, or the refusals below would prove nothing about the changes.
  ASSERT_TRUE(eng::PlainPng::Decode(good, width, height, rgba));
  for (const Case& c : cases) EXPECT_FALSE(eng::PlainPng::Decode(c.file, width, height, rgba)) << c.what;
}

} // namespace
