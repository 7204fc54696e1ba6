/*
 * A small picture is saved as a PNG, read back as raw bytes and decoded, and has to match the
 * original in size and pixels. The same bytes, cut short or altered, then serve as input the
 * decoder must refuse.
 */
#include "engine/render/PngDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

std::string PngOf(const engine::RgbaImage& image, const testing_support::TempFolder& folder) {
  const auto path = folder.Path() / "picture.png";
  EXPECT_TRUE(image.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngDecoderTest, APictureComesBackPixelForPixelAndAnythingElseIsRefused) {
  testing_support::TempFolder folder;
  testing_support::LogRecorder recorder;
  engine::RgbaImage image = engine::RgbaImage::Filled(5, 3, {1, 2, 3, 255});
  image.Set(4, 2, {200, 100, 50, 128});
  const std::string png = PngOf(image, folder);
  const auto decoded = engine::DecodePng(png);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_EQ(decoded->pixels, image.pixels);

  std::string huge = PngOf(engine::RgbaImage::Filled(1, 1, {0, 0, 0, 255}), folder);
  // The header's width, big-endian at byte 16, claims a picture far larger than any the game takes.
  huge[16] = 0x00;
  // The four bytes now read 0x00010000, a width of 65536, while the pixel data is still that of a
  // single pixel.
  huge[17] = 0x01;
  huge[18] = 0x00;
  huge[19] = 0x00;
  // Twenty bytes end inside the header, after the width and before the height. The last input has
  // a GIF signature over the first six bytes.
  for (const std::string& bad : {std::string(), std::string("not a picture"), png.substr(0, 20), huge,
                                 std::string("GIF89a") + png.substr(6)})
    EXPECT_FALSE(engine::DecodePng(bad).has_value());
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "PNG"), 5);
}

}  // namespace
