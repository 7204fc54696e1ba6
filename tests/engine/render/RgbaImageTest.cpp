/*
 * SavePng is checked against stb_image, an independent reader, and not against the engine's own
 * decoder. Failed saves must return false and log the reason.
 */
#include "engine/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Rgba8;
using engine::RgbaImage;

TEST(RgbaImageTest, APngHoldsThePixelsRowByRowFromTheTop) {
  RgbaImage image = RgbaImage::Filled(3, 2, Rgba8{10, 20, 30, 255});
  // The marked pixels sit in opposite corners, so flipped rows or columns would not match.
  image.Set(0, 0, Rgba8{255, 0, 0, 255});
  image.Set(2, 1, Rgba8{0, 0, 255, 128});
  testing_support::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "shot.png";
  ASSERT_TRUE(image.SavePng(path));

  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for four channels makes the decoded bytes line up with the image's own: 3 × 2 × 4 = 24.
  stbi_uc* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(std::vector<uint8_t>(decoded, decoded + 3 * 2 * 4), image.pixels);
  stbi_image_free(decoded);
}

TEST(RgbaImageTest, AnEmptyImageOrAnUnwritablePathSavesNothingAndSaysWhy) {
  testing_support::LogRecorder log;
  testing_support::TempFolder folder;
  EXPECT_FALSE(RgbaImage{}.SavePng(folder.Path() / "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no pixels"));
  // The folder "missing" does not exist, and saving does not create it.
  EXPECT_FALSE(RgbaImage::Filled(2, 2, Rgba8{}).SavePng(folder.Path() / "missing" / "folder.png"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not be written"));
}

}  // namespace
