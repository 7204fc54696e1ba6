#include "engine/render/GeneratedTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/LogRecorder.h"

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

/// The sprite names the interface content shows, flags of every nationality and of the English language among them.
const char* const kContentSprites[] = {
    "FlagNaN",       "FlagOutline",     "FlagBR",   "FlagCN",          "FlagFI",     "FlagFR",  "FlagDE",
    "FlagIL",        "FlagIT",          "FlagJP",   "FlagMX",          "FlagNL",     "FlagPL",  "FlagPT",
    "FlagRU",        "FlagAE",          "FlagES",   "FlagTR",          "FlagGB",     "FlagUS",  "en",
    "ScorePip",      "ScorePipEmpty",   "Sparkle",  "TutorialHand",    "Coin",       "Jersey",  "RewardChest",
    "LevelBarArrow", "TeamCardBackground", "ResultCardBackground", "LanguageSelectedBackground",
    "LanguageDefaultBackground"};

TEST(GeneratedTextureTest, EverySpriteTheContentNamesHasAPictureOfItsOwnAndNoneIsLogged) {
  testing_support::LogRecorder log;
  for (const char* name : kContentSprites) {
    const engine::RgbaImage picture = GeneratedTexture::ForSprite(name);
    ASSERT_EQ(picture.width, GeneratedTexture::kSize) << name;
    EXPECT_NE(picture.pixels, GeneratedTexture::ForName(name).pixels) << name << " shows the placeholder";
  }
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_NE(GeneratedTexture::ForSprite("FlagFR").pixels, GeneratedTexture::ForSprite("FlagIT").pixels);
}

TEST(GeneratedTextureTest, FlagsAreStripesInTheirCountrysColoursAndUnknownCodesAreGrey) {
  const int last = GeneratedTexture::kSize - 1;
  const int middle = GeneratedTexture::kSize / 2;
  const engine::RgbaImage france = GeneratedTexture::ForSprite("FlagFR");
  EXPECT_GT(france.At(2, middle).b, 150) << "blue at the hoist";
  EXPECT_GT(france.At(middle, middle).g, 230) << "white in the middle";
  EXPECT_GT(france.At(last - 2, middle).r, 180) << "red at the fly";
  EXPECT_LT(france.At(last - 2, middle).b, 80);
  const engine::RgbaImage germany = GeneratedTexture::ForSprite("FlagDE");
  EXPECT_LT(germany.At(middle, 2).r, 40) << "black on top";
  EXPECT_GT(germany.At(middle, last - 2).g, 180) << "gold at the bottom";
  const engine::RgbaImage unknown = GeneratedTexture::ForSprite("FlagNaN");
  EXPECT_EQ(unknown.pixels, GeneratedTexture::ForSprite("FlagXX").pixels);
  const Rgba8 grey = unknown.At(middle, middle);
  EXPECT_LT(std::abs(grey.r - grey.b), 30) << "no hue";
  EXPECT_EQ(grey.a, 255);
}

TEST(GeneratedTextureTest, ASpriteWithoutAPictureShowsThePlaceholderAndIsLoggedOnce) {
  testing_support::LogRecorder log;
  const engine::RgbaImage missing = GeneratedTexture::ForSprite("NoSuchIcon");
  EXPECT_EQ(missing.pixels, GeneratedTexture::ForName("NoSuchIcon").pixels);
  GeneratedTexture::ForSprite("NoSuchIcon");
  GeneratedTexture::ForSprite("AnotherMissingIcon");
  EXPECT_EQ(log.Count(engine::LogType::Error, "\"NoSuchIcon\""), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "\"AnotherMissingIcon\""), 1);
}

}  // namespace
