#include "engine/render/GeneratedTexture.h"

#include <gtest/gtest.h>

namespace {

using engine::GeneratedTexture;
using engine::Rgba8;

TEST(GeneratedTextureTest, ANameAlwaysGivesTheSameOpaqueCheckerboardAndOtherNamesOtherHues) {
  const engine::RgbaImage flag = GeneratedTexture::ForName("flag");
  ASSERT_EQ(flag.width, GeneratedTexture::kSize);
  ASSERT_EQ(flag.height, GeneratedTexture::kSize);
  EXPECT_EQ(flag.pixels, GeneratedTexture::ForName("flag").pixels);
  EXPECT_NE(flag.pixels, GeneratedTexture::ForName("jersey_red").pixels);
  EXPECT_NE(flag.At(0, 0), flag.At(8, 0)) << "squares alternate along a row";
  EXPECT_EQ(flag.At(0, 0), flag.At(8, 8)) << "and down the diagonal they repeat";
  for (size_t alpha = 3; alpha < flag.pixels.size(); alpha += 4) ASSERT_EQ(flag.pixels[alpha], 255);
}

TEST(GeneratedTextureTest, TheParticleDiscIsWhiteAndFadesFromItsCentreToClearCorners) {
  const engine::RgbaImage disc = GeneratedTexture::ParticleDisc();
  const int middle = GeneratedTexture::kParticleSize / 2;
  EXPECT_GT(disc.At(middle, middle).a, 240);
  EXPECT_EQ(disc.At(0, 0).a, 0);
  EXPECT_GT(disc.At(middle, middle).a, disc.At(middle + middle / 2, middle).a);
  EXPECT_EQ(disc.At(middle, middle).r, 255);
}

}  // namespace
