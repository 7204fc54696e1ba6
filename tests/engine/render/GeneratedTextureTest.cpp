/*
 * Checks the pictures made in code for names, sprites and particles by sampling a few telling
 * pixels of each. A plain name gives a checkerboard, which also serves as the placeholder for a
 * sprite without a picture, while a few reserved names give a net, mown stripes or a ball's hide.
 * The sprite tests rely on that split: a picture that differs from the checkerboard of the same
 * name counts as the sprite's own. A log recorder shows whether a lookup was reported as missing.
 */
#include "engine/render/GeneratedTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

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
  // The samples are 8 pixels apart. One step along a row changes the colour, and a step both
  // across and down changes it twice, back to the first.
  EXPECT_NE(flag.At(0, 0), flag.At(8, 0)) << "squares alternate along a row";
  EXPECT_EQ(flag.At(0, 0), flag.At(8, 8)) << "and down the diagonal they repeat";
  // Pixels are four bytes each with alpha last, so alpha sits at indices 3, 7, 11 and so on.
  for (size_t alpha = 3; alpha < flag.pixels.size(); alpha += 4) ASSERT_EQ(flag.pixels[alpha], 255);
}

TEST(GeneratedTextureTest, TheParticleDiscIsWhiteAndFadesFromItsCentreToClearCorners) {
  const engine::RgbaImage disc = GeneratedTexture::ParticleDisc();
  const int middle = GeneratedTexture::kParticleSize / 2;
  EXPECT_GT(disc.At(middle, middle).a, 240);
  EXPECT_EQ(disc.At(0, 0).a, 0);
  // The second sample lies halfway between the centre and the edge, so the fade must already show
  // there.
  EXPECT_GT(disc.At(middle, middle).a, disc.At(middle + middle / 2, middle).a);
  EXPECT_EQ(disc.At(middle, middle).r, 255);
}

TEST(GeneratedTextureTest, ANetCellIsAClearMiddleInsideWhiteStringsThatMeetTheNextCellsWhenTiled) {
  const engine::RgbaImage net = GeneratedTexture::ForName(GeneratedTexture::kNetTexture);
  const int last = GeneratedTexture::kSize - 1;
  // These points all lie on row 0 or column 0, the two edges that carry a cell's strings.
  for (auto [x, y] : {std::pair{0, 0}, {0, last / 2}, {last / 2, 0}, {last, 0}, {0, last}}) {
    EXPECT_GT(net.At(x, y).a, 200) << "string at " << x << ", " << y;
    EXPECT_EQ(net.At(x, y).r, 255);
  }
  EXPECT_LT(net.At(last / 2, last / 2).a, 40) << "a cell's middle lets the back show through";
  EXPECT_LT(net.At(last, last).a, 40) << "the far edges are the next cell's strings, so a tiled net has one string each";
  // The literal and the constant must lead to the same picture, so changing the constant's text
  // alone would fail here.
  EXPECT_EQ(net.pixels, GeneratedTexture::ForName("Generated/Net").pixels) << "a material names it by its text";
}

TEST(GeneratedTextureTest, MownStripesAreAWhiteAndAGreyHalfAcrossAndTheSameDown) {
  const engine::RgbaImage stripes = GeneratedTexture::ForName(GeneratedTexture::kMownStripesTexture);
  const int half = GeneratedTexture::kSize / 2;
  EXPECT_EQ(stripes.At(0, 0), (Rgba8{255, 255, 255, 255}));
  // The last column of the white half, sampled in the bottom row, shows that the stripe keeps its
  // width and shade all the way down.
  EXPECT_EQ(stripes.At(half - 1, GeneratedTexture::kSize - 1), (Rgba8{255, 255, 255, 255}));
  const Rgba8 grey = stripes.At(half, 0);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.r, grey.b);
  EXPECT_GT(grey.r, 180) << "a dark stripe is a shade of the grass, not another colour";
  EXPECT_LT(grey.r, 235);
  EXPECT_EQ(stripes.At(GeneratedTexture::kSize - 1, GeneratedTexture::kSize - 1), grey);
}

TEST(GeneratedTextureTest, ABallsHideIsWhiteWithDarkPatchesOnTheCornersOfAnIcosahedron) {
  const engine::RgbaImage hide = GeneratedTexture::ForName(GeneratedTexture::kBallPatchesTexture);
  ASSERT_EQ(hide.width, 2 * hide.height) << "once round the sphere across, pole to pole down";
  constexpr float kPi = 3.14159265f;
  // The texel a direction from the sphere's centre lands on: down from the top pole, across from +x towards +z.
  auto at = [&](float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    const float polar = std::acos(y / length);
    // atan2 gives angles from -pi to pi, so negative ones are moved up a full turn to run from 0
    // to 2 pi across the picture.
    float around = std::atan2(z, x);
    if (around < 0.0f) around += 2.0f * kPi;
    // For (1, golden, 0) the angle around is 0, hence column 0, and the polar angle is about
    // 31.7°, hence a row some 0.18 of the way down. The remainder wraps a full turn back to column
    // 0, and the minimum keeps the bottom pole, where polar / pi is 1, on the last row.
    return hide.At(static_cast<int>(around / (2.0f * kPi) * static_cast<float>(hide.width)) % hide.width,
                   std::min(static_cast<int>(polar / kPi * static_cast<float>(hide.height)), hide.height - 1));
  };
  const float golden = 1.618034f;
  // An icosahedron's corners are (0, ±1, ±golden) and the cyclic shifts of these coordinates. The
  // five chosen cover the three shifts and both signs.
  for (auto [x, y, z] : {std::tuple{0.0f, 1.0f, golden}, {0.0f, -1.0f, -golden}, {1.0f, golden, 0.0f},
                         {golden, 0.0f, -1.0f}, {-golden, 0.0f, 1.0f}})
    EXPECT_LT(at(x, y, z).r, 80) << "a patch's middle at " << x << ", " << y << ", " << z;
  // The first two directions point at the middles of faces and the last at the middle of an edge,
  // so they lie well away from the corners.
  for (auto [x, y, z] : {std::tuple{1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}})
    EXPECT_EQ(at(x, y, z), (Rgba8{255, 255, 255, 255})) << "between patches at " << x << ", " << y << ", " << z;
  size_t dark = 0;
  for (size_t red = 0; red < hide.pixels.size(); red += 4) dark += hide.pixels[red] < 128 ? 1 : 0;
  // This is a share of texels, not of the sphere's surface: rows near the poles hold as many
  // texels as the equator does but cover far less of the ball.
  const double share = static_cast<double>(dark) / static_cast<double>(hide.pixels.size() / 4);
  EXPECT_GT(share, 0.1) << "the patches read at a glance";
  EXPECT_LT(share, 0.4) << "and the ball stays mostly its own colour";
}

/// The sprite names the interface content shows, flags of every nationality and of the English language among them.
const char* const kContentSprites[] = {
    "FlagNaN",       "FlagOutline",     "FlagBR",   "FlagCN",          "FlagFI",     "FlagFR",  "FlagDE",
    "FlagIL",        "FlagIT",          "FlagJP",   "FlagMX",          "FlagNL",     "FlagPL",  "FlagPT",
    "FlagRU",        "FlagAE",          "FlagES",   "FlagTR",          "FlagGB",     "FlagUS",  "en",
    "ScorePip",      "ScorePipEmpty",   "Sparkle",  "TutorialHand",    "Coin",       "Jersey",  "RewardChest",
    "LevelBarArrow", "Tick", "TeamCardBackground", "ResultCardBackground", "LanguageSelectedBackground",
    "LanguageDefaultBackground", "UI/PushNotification/notificationicon"};

TEST(GeneratedTextureTest, EverySpriteTheContentNamesHasAPictureOfItsOwnAndNoneIsLogged) {
  // The recorder has to exist before the first lookup, or an entry logged by that lookup would be
  // missed.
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
  // Low blue is what tells red from white here, since white would pass the check on the red
  // channel too.
  EXPECT_LT(france.At(last - 2, middle).b, 80);
  const engine::RgbaImage germany = GeneratedTexture::ForSprite("FlagDE");
  EXPECT_LT(germany.At(middle, 2).r, 40) << "black on top";
  EXPECT_GT(germany.At(middle, last - 2).g, 180) << "gold at the bottom";
  const engine::RgbaImage unknown = GeneratedTexture::ForSprite("FlagNaN");
  EXPECT_EQ(unknown.pixels, GeneratedTexture::ForSprite("FlagXX").pixels);
  const Rgba8 grey = unknown.At(middle, middle);
  // The channels are promoted to int before subtracting, so the difference may be negative and
  // needs abs.
  EXPECT_LT(std::abs(grey.r - grey.b), 30) << "no hue";
  EXPECT_EQ(grey.a, 255);
}

TEST(GeneratedTextureTest, ASpriteWithoutAPictureShowsThePlaceholderAndIsLoggedOnce) {
  testing_support::LogRecorder log;
  const engine::RgbaImage missing = GeneratedTexture::ForSprite("NoSuchIcon");
  EXPECT_EQ(missing.pixels, GeneratedTexture::ForName("NoSuchIcon").pixels);
  // The second request for the same name must add no entry, whereas a different missing name still
  // gets one of its own.
  GeneratedTexture::ForSprite("NoSuchIcon");
  GeneratedTexture::ForSprite("AnotherMissingIcon");
  EXPECT_EQ(log.Count(engine::LogType::Error, "\"NoSuchIcon\""), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "\"AnotherMissingIcon\""), 1);
}

}  // namespace
