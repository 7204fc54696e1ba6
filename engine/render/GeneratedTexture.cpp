/*
 * Paints textures, sprites and the particle picture from formulas, reading no image files. ForName
 * picks one of three fixed patterns, or a checkerboard whose hue comes from a hash of the name.
 * ForSprite tries the icons first, then the flags, then a plain grey flag, and falls back to
 * ForName. Icons and flags are functions from a point to a colour, which Shade samples into a
 * smooth-edged picture; the other pictures are set pixel by pixel. The only state kept between
 * calls is ForSprite's mutex-guarded set of names already logged.
 */
#include "engine/render/GeneratedTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Pixels along a checkerboard square. 64 / 8 gives an even 8 squares, so light still meets dark
// where the picture repeats.
constexpr int kSquare = 8;
constexpr float kPi = 3.14159265358979f;

// FNV-1a: a stable hash, so a name looks the same in every run and on every machine.
uint32_t HashName(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast matters for bytes above 127: where char is signed they would sign-extend and give
    // another hash than where it is unsigned.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// Converts hue, saturation and value to RGB without a branch per sextant: each channel runs the
// same curve from its own offset. Hue 0 at value 1 gives red k = 5, weight 0, so 255; green k = 3
// and blue k = 1 both have weight 1, so 255 × 0.65 rounds to 166. Keep hue non-negative, since
// fmod keeps a negative sign, and value within 0 to 1 so the result fits a byte.
Rgba8 Pastel(float hue, float value) {
  // Saturation 0.35: pale enough that a tint still reads as the tint.
  constexpr float kSaturation = 0.35f;
  auto channel = [&](float offset) {
    const float k = std::fmod(offset + hue * 6.0f, 6.0f);
    const float weight = std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(255.0f * value * (1.0f - kSaturation * weight)));
  };
  return Rgba8{channel(5.0f), channel(3.0f), channel(1.0f), 255};
}

// Only the x = 0 and y = 0 sides are painted. The next tile's strings close the other two sides,
// so a tiled string stays 5 pixels thick instead of doubling to 10.
RgbaImage Net() {
  // Strings 5 of 64 pixels thick: about a pixel on screen for a cell of a metre or two seen from the field.
  constexpr int kString = 5;
  RgbaImage image = RgbaImage::Filled(GeneratedTexture::kSize, GeneratedTexture::kSize, Rgba8{255, 255, 255, 20});
  for (int y = 0; y < GeneratedTexture::kSize; ++y)
    for (int x = 0; x < GeneratedTexture::kSize; ++x)
      if (x < kString || y < kString) image.Set(x, y, Rgba8{255, 255, 255, 235});
  return image;
}

// Only the half from x = 32 is rewritten. Multiplied into a tint, 212 / 255 leaves about 83
// percent of its brightness.
RgbaImage MownStripes() {
  RgbaImage image = RgbaImage::Filled(GeneratedTexture::kSize, GeneratedTexture::kSize, Rgba8{255, 255, 255, 255});
  for (int y = 0; y < GeneratedTexture::kSize; ++y)
    for (int x = GeneratedTexture::kSize / 2; x < GeneratedTexture::kSize; ++x) image.Set(x, y, Rgba8{212, 212, 212, 255});
  return image;
}

// Turns every pixel into a direction from the ball's centre and darkens it when that direction
// lies within kPatchRadius of a patch centre.
RgbaImage BallPatches() {
  // The patches sit on the corners of an icosahedron, as on a stitched ball.
  constexpr float kGolden = 1.6180340f;
  constexpr float kPatchRadius = 0.31f;  // radians: the twelve cover about what a stitched ball's pentagons do
  std::array<glm::vec3, 12> centres{};
  size_t next = 0;
  for (float a : {-1.0f, 1.0f})
    for (float b : {-kGolden, kGolden}) {
      // The three lines are cyclic shifts of (0, a, b). Four sign pairs times three fill the
      // twelve slots exactly. Normalizing makes the dot product below the cosine of an angle.
      centres[next++] = glm::normalize(glm::vec3(0.0f, a, b));
      centres[next++] = glm::normalize(glm::vec3(a, b, 0.0f));
      centres[next++] = glm::normalize(glm::vec3(b, 0.0f, a));
    }
  // Twice as wide as tall: u goes once round the sphere, v from pole to pole.
  const int width = 2 * GeneratedTexture::kSize;
  const int height = GeneratedTexture::kSize;
  // Comparing cosines spares an acos per pixel; a larger cosine means a smaller angle, hence the >
  // below.
  const float cosRadius = std::cos(kPatchRadius);
  RgbaImage image = RgbaImage::Filled(width, height, Rgba8{255, 255, 255, 255});
  for (int y = 0; y < height; ++y) {
    // The half-pixel offset samples pixel centres, so no row lands exactly on a pole, where all
    // values of u meet in one point.
    const float polar = kPi * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float around = 2.0f * kPi * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      // Already unit length, so it needs no normalizing. The poles lie on the y axis, with row 0
      // next to +y.
      const glm::vec3 point(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      // Neighbouring centres are about 1.1 radians apart, more than two patch radii, so patches
      // never overlap and the first hit settles the pixel.
      for (const glm::vec3& centre : centres)
        if (glm::dot(point, centre) > cosRadius) {
          image.Set(x, y, Rgba8{38, 38, 42, 255});
          break;
        }
    }
  }
  return image;
}

// Sprite pictures: each pixel is sampled four times, so the edges of shapes are smooth.
using Shader = std::function<Rgba8(float x, float y)>;

// Averages four samples per pixel, weighting colour by alpha so that clear samples don't bleed
// their colour into an edge. With two opaque white samples and two clear ones the colour stays 510
// / 2 = 255 while alpha becomes 63.75 × 2, rounded to 128.
RgbaImage Shade(const Shader& shader) {
  RgbaImage image = RgbaImage::Filled(GeneratedTexture::kSize, GeneratedTexture::kSize, Rgba8{});
  constexpr float kStep = 1.0f / GeneratedTexture::kSize;
  for (int y = 0; y < GeneratedTexture::kSize; ++y) {
    for (int x = 0; x < GeneratedTexture::kSize; ++x) {
      float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (float dy : {0.25f, 0.75f}) {
        for (float dx : {0.25f, 0.75f}) {
          // x across from the left, y up from the bottom, both 0 to 1.
          const Rgba8 sample = shader((x + dx) * kStep, 1.0f - (y + dy) * kStep);
          const float alpha = sample.a / 255.0f;
          sum[0] += sample.r * alpha;
          sum[1] += sample.g * alpha;
          sum[2] += sample.b * alpha;
          sum[3] += alpha;
        }
      }
      // Dividing by the summed alpha undoes the weighting. A pixel with no coverage has nothing to
      // divide by and becomes clear white, so filtering next to a white shape doesn't mix in
      // black.
      const auto channel = [&](int i) {
        return static_cast<uint8_t>(std::lround(sum[3] > 0.0f ? sum[i] / sum[3] : 255.0f));
      };
      // 63.75 is 255 / 4: the sum of four alphas from 0 to 1 scaled to a byte.
      image.Set(x, y, Rgba8{channel(0), channel(1), channel(2), static_cast<uint8_t>(std::lround(63.75f * sum[3]))});
    }
  }
  return image;
}

constexpr Rgba8 kClear{255, 255, 255, 0};
constexpr Rgba8 kWhite{255, 255, 255, 255};

bool InDisc(float x, float y, float cx, float cy, float radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

/// Inside a rectangle of corner radius r spanning [x0, x1] × [y0, y1].
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  // Clamping finds the nearest point of the rectangle shrunk by r; the test is then a disc of
  // radius r about it. With r 0.12 on the unit square, (0.01, 0.01) is 0.156 from (0.12, 0.12) and
  // falls outside, while (0.5, 0.01) is 0.11 from (0.5, 0.12) and stays inside. r must not exceed
  // half of either side, or the clamp's bounds cross.
  const float cx = std::clamp(x, x0 + r, x1 - r);
  const float cy = std::clamp(y, y0 + r, y1 - r);
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && InDisc(x, y, cx, cy, r);
}

// FlagOf fills this by position, so reordering the members changes what its initializers mean. At
// least one stripe is required, because DrawFlag always has a stripe to fall back on. Stripes are
// equally wide; a wider one is made by repeating its colour.
struct Flag {
  /// Stripes from the top down, or from the left across when vertical.
  std::vector<Rgba8> stripes;
  bool vertical = false;
  /// A block in the upper left corner (over the upper half, the left two fifths).
  std::optional<Rgba8> canton;
  /// A disc in the middle.
  std::optional<Rgba8> disc;
  /// A cross: its colour, and a thinner one inside it.
  std::optional<Rgba8> cross;
  // Read only when cross is set.
  std::optional<Rgba8> innerCross;
  /// Where the cross's upright stands across the flag: off centre for a Nordic cross.
  float crossX = 0.38f;
};

constexpr Rgba8 kRed{206, 17, 38, 255};
constexpr Rgba8 kBlue{0, 56, 168, 255};
constexpr Rgba8 kGreen{0, 146, 70, 255};
constexpr Rgba8 kYellow{255, 206, 0, 255};
constexpr Rgba8 kBlack{20, 20, 20, 255};
constexpr Rgba8 kFlagWhite{245, 245, 245, 255};
// The two greys serve only ForSprite's picture for flags that FlagOf doesn't know.
constexpr Rgba8 kGrey{150, 156, 165, 255};
constexpr Rgba8 kLightGrey{205, 209, 215, 255};

// Matches the code exactly, case included, and returns nothing for an unknown one so that the
// caller can choose a fallback.
std::optional<Flag> FlagOf(std::string_view code) {
  if (code == "BR") return Flag{{kGreen, kYellow, kGreen}, false, {}, Rgba8{0, 39, 118, 255}, {}, {}};
  if (code == "CN") return Flag{{kRed, kRed}, false, kYellow, {}, {}, {}};
  // A single stripe is a plain field. Leaving out the last initializer keeps crossX at its default
  // of 0.38.
  if (code == "FI") return Flag{{kFlagWhite}, false, {}, {}, Rgba8{0, 47, 108, 255}, {}};
  if (code == "FR") return Flag{{kBlue, kFlagWhite, kRed}, true, {}, {}, {}, {}};
  if (code == "DE") return Flag{{kBlack, kRed, kYellow}, false, {}, {}, {}, {}};
  if (code == "IL") return Flag{{kFlagWhite, kBlue, kFlagWhite, kBlue, kFlagWhite}, false, {}, {}, {}, {}};
  if (code == "IT") return Flag{{kGreen, kFlagWhite, kRed}, true, {}, {}, {}, {}};
  if (code == "JP") return Flag{{kFlagWhite}, false, {}, Rgba8{188, 0, 45, 255}, {}, {}};
  if (code == "MX") return Flag{{Rgba8{0, 104, 71, 255}, kFlagWhite, kRed}, true, {}, {}, {}, {}};
  if (code == "NL") return Flag{{Rgba8{174, 28, 40, 255}, kFlagWhite, Rgba8{33, 70, 139, 255}}, false, {}, {}, {}, {}};
  if (code == "PL") return Flag{{kFlagWhite, Rgba8{220, 20, 60, 255}}, false, {}, {}, {}, {}};
  // Red listed twice covers two thirds of the width, green one third.
  if (code == "PT") return Flag{{Rgba8{0, 102, 0, 255}, kRed, kRed}, true, {}, {}, {}, {}};
  if (code == "RU") return Flag{{kFlagWhite, kBlue, kRed}, false, {}, {}, {}, {}};
  if (code == "AE") return Flag{{kGreen, kFlagWhite, kBlack}, false, kRed, {}, {}, {}};
  // Four stripes with yellow repeated give proportions of 1 : 2 : 1.
  if (code == "ES")
    return Flag{{Rgba8{170, 21, 27, 255}, kYellow, kYellow, Rgba8{170, 21, 27, 255}}, false, {}, {}, {}, {}};
  if (code == "TR") return Flag{{Rgba8{227, 10, 23, 255}}, false, {}, kFlagWhite, {}, {}};
  // The final 0.5 moves the upright to the middle.
  if (code == "GB" || code == "en")
    return Flag{{Rgba8{1, 33, 105, 255}}, false, {}, {}, kFlagWhite, Rgba8{200, 16, 46, 255}, 0.5f};
  if (code == "US") {
    Flag flag;
    // Even indices are red, so the flag both starts and ends on red: four red stripes and three
    // white.
    for (int i = 0; i < 7; ++i) flag.stripes.push_back(i % 2 == 0 ? Rgba8{178, 34, 52, 255} : kFlagWhite);
    flag.canton = Rgba8{60, 59, 110, 255};
    return flag;
  }
  return std::nullopt;
}

// The order of the tests is the layering: the first part that covers the point wins, from disc to
// cross to canton to stripes. Capturing the flag by reference is sound because Shade has finished
// calling the function when it returns.
RgbaImage DrawFlag(const Flag& flag) {
  return Shade([&flag](float x, float y) {
    // A flag is 3:2, so it fills the picture's middle band; the image stretches it to its own rectangle.
    if (flag.disc && InDisc(x, y, 0.5f, 0.5f, 0.22f)) return *flag.disc;
    if (flag.cross) {
      // The inner cross has to be tested before the wider one, which would otherwise cover it.
      const bool inner = flag.innerCross && (std::fabs(x - flag.crossX) < 0.05f || std::fabs(y - 0.5f) < 0.07f);
      if (inner) return *flag.innerCross;
      if (std::fabs(x - flag.crossX) < 0.1f || std::fabs(y - 0.5f) < 0.12f) return *flag.cross;
    }
    if (flag.canton && x < 0.4f && y > 0.5f) return *flag.canton;
    // y grows upwards but stripes are listed from the top, hence 1 - y.
    const float along = flag.vertical ? x : 1.0f - y;
    // With three stripes, 0.7 along gives 2.1 and so index 2. The min keeps a position of exactly
    // 1 on the last stripe instead of one past it.
    const auto index =
        std::min(flag.stripes.size() - 1, static_cast<size_t>(along * static_cast<float>(flag.stripes.size())));
    return flag.stripes[index];
  });
}

/// A five-pointed star's inside test about the centre.
bool InStar(float x, float y, float outer, float inner) {
  const float dx = x - 0.5f;
  const float dy = y - 0.5f;
  const float radius = std::hypot(dx, dy);
  constexpr float kPi = 3.14159265f;
  const float angle = std::atan2(dy, dx) - kPi / 2.0f;
  // Eight sectors of 45 degrees. Each border between two sectors is the direction of a tip, one of
  // them straight up, and each sector's middle is a notch.
  const float sector = 2.0f * kPi / 8.0f;
  // fmod keeps the sign of the angle, so negative results are shifted up into 0 to sector.
  float within = std::fmod(angle, sector);
  if (within < 0.0f) within += sector;
  // t is 1 at a tip and 0 at a notch. Cubing it makes the points thin: with outer 0.48 and inner
  // 0.1, t = 0.5 allows a radius of only 0.1 + 0.38 × 0.125 = 0.1475.
  const float t = std::fabs(within / sector * 2.0f - 1.0f);
  return radius <= inner + (outer - inner) * t * t * t;
}

// Returns nothing for a name it doesn't draw, which sends ForSprite on to the flags. Within a
// shape the tests run in painting order, so the first return wins.
std::optional<RgbaImage> DrawIcon(std::string_view name) {
  if (name == "ScorePip")
    return Shade([](float x, float y) { return InDisc(x, y, 0.5f, 0.5f, 0.46f) ? kWhite : kClear; });
  if (name == "ScorePipEmpty") {
    return Shade([](float x, float y) {
      if (!InDisc(x, y, 0.5f, 0.5f, 0.46f)) return kClear;
      // The outer radius equals ScorePip's, so a full and an empty pip take up the same space.
      return InDisc(x, y, 0.5f, 0.5f, 0.34f) ? Rgba8{255, 255, 255, 90} : kWhite;
    });
  }
  if (name == "Sparkle") return Shade([](float x, float y) { return InStar(x, y, 0.48f, 0.1f) ? kWhite : kClear; });
  if (name == "Coin") {
    return Shade([](float x, float y) {
      if (!InDisc(x, y, 0.5f, 0.5f, 0.47f)) return kClear;
      if (!InDisc(x, y, 0.5f, 0.5f, 0.38f)) return Rgba8{214, 150, 20, 255};
      return InStar(x, y, 0.26f, 0.11f) ? Rgba8{255, 240, 150, 255} : Rgba8{250, 200, 40, 255};
    });
  }
  if (name == "RewardChest") {
    return Shade([](float x, float y) {
      if (!InRoundedRect(x, y, 0.08f, 0.12f, 0.92f, 0.82f, 0.08f)) return kClear;
      if (std::fabs(y - 0.55f) < 0.05f || std::fabs(x - 0.5f) < 0.06f) return Rgba8{250, 200, 40, 255};
      return y > 0.55f ? Rgba8{160, 92, 40, 255} : Rgba8{130, 72, 30, 255};
    });
  }
  if (name == "LevelBarArrow") {
    // A triangle pointing down.
    return Shade(
        [](float x, float y) { return y > 0.1f && std::fabs(x - 0.5f) < 0.45f * (y - 0.1f) / 0.8f ? kWhite : kClear; });
  }
  if (name == "TutorialHand") {
    // A fingertip and its palm, pointing up.
    return Shade([](float x, float y) {
      const bool finger = InRoundedRect(x, y, 0.38f, 0.35f, 0.56f, 0.95f, 0.09f);
      const bool palm = InRoundedRect(x, y, 0.28f, 0.05f, 0.78f, 0.55f, 0.14f);
      if (finger || palm) return kWhite;
      // The same two shapes grown by 0.04 on every side. Testing them after the white ones leaves
      // the outline only around the joined hand, with no dark line where finger meets palm.
      const bool edge = InRoundedRect(x, y, 0.34f, 0.31f, 0.60f, 0.99f, 0.12f) ||
                        InRoundedRect(x, y, 0.24f, 0.01f, 0.82f, 0.59f, 0.17f);
      return edge ? Rgba8{40, 40, 40, 255} : kClear;
    });
  }
  if (name == "Jersey") {
    return Shade([](float x, float y) {
      const bool body = x > 0.27f && x < 0.73f && y > 0.08f && y < 0.85f && !InDisc(x, y, 0.5f, 0.88f, 0.1f);
      // The slope lifts the sleeve's underside only beyond a third of the width from the centre
      // line: at x = 0.08 it starts at y = 0.55 + 0.378 - 0.3 = 0.628.
      const bool sleeves =
          y > 0.55f && y < 0.85f && x > 0.08f && x < 0.92f && (y - 0.55f) > 0.9f * std::fabs(0.5f - x) - 0.3f;
      return body || sleeves ? kWhite : kClear;
    });
  }
  if (name == "TeamCardBackground" || name == "ResultCardBackground" || name == "LanguageDefaultBackground" ||
      name == "LeaderboardRowWhite" || name.starts_with("LeaderboardMask")) {
    return Shade([](float x, float y) { return InRoundedRect(x, y, 0.0f, 0.0f, 1.0f, 1.0f, 0.12f) ? kWhite : kClear; });
  }
  if (name.starts_with("UI/Upgrades/")) {
    // An upgrade's picture: a double chevron pointing up.
    return Shade([](float x, float y) {
      // A point is in a chevron when its drop below the tip exceeds its sideways distance by less
      // than 0.2. Tips 0.3 apart therefore leave a gap of 0.1 between the two arms.
      const float across = std::fabs(x - 0.5f);
      for (const float tip : {0.85f, 0.55f}) {
        const float below = tip - y;
        if (below > 0.0f && below - across < 0.2f && below > across) return kWhite;
      }
      return kClear;
    });
  }
  if (name == "LeaderboardRowGreen") {
    return Shade([](float x, float y) {
      return InRoundedRect(x, y, 0.0f, 0.0f, 1.0f, 1.0f, 0.12f) ? Rgba8{120, 220, 110, 255} : kClear;
    });
  }
  if (name == "LeaderboardArrowGreen" || name == "LeaderboardArrowRed") {
    // Green points up to promotion, red down to relegation.
    const bool up = name == "LeaderboardArrowGreen";
    const Rgba8 colour = up ? Rgba8{60, 200, 80, 255} : Rgba8{225, 60, 50, 255};
    return Shade([up, colour](float x, float y) {
      // Distance from the tip, whichever way the arrow points, so one formula widens both: at 0.4
      // along, the half-width is 0.225.
      const float along = up ? 0.9f - y : y - 0.1f;
      return along > 0.0f && along < 0.8f && std::fabs(x - 0.5f) < 0.45f * along / 0.8f ? colour : kClear;
    });
  }
  if (name == "LanguageSelectedBackground") {
    return Shade([](float x, float y) {
      if (!InRoundedRect(x, y, 0.0f, 0.0f, 1.0f, 1.0f, 0.12f)) return kClear;
      return InRoundedRect(x, y, 0.07f, 0.07f, 0.93f, 0.93f, 0.08f) ? Rgba8{255, 255, 255, 110}
                                                                    : Rgba8{255, 214, 60, 255};
    });
  }
  if (name == "Tick") {
    // A check mark: a short stroke down to the elbow and a long one up from it.
    return Shade([](float x, float y) {
      auto nearStroke = [&](float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        // Projects the point onto the segment. Clamping t to the ends rounds the stroke's caps,
        // and the shared elbow point makes the joint round too.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - x0 - t * dx, y - y0 - t * dy) < 0.09f;
      };
      return nearStroke(0.15f, 0.5f, 0.4f, 0.22f) || nearStroke(0.4f, 0.22f, 0.86f, 0.8f) ? kWhite : kClear;
    });
  }
  if (name == "UI/PushNotification/notificationicon") {
    // A bell: a dome widening to its rim, with the clapper below.
    return Shade([](float x, float y) {
      const float across = std::fabs(x - 0.5f);
      // The half-width grows from 0.16 at the top of the dome to 0.38 at its foot, just short of
      // the rim's 0.42.
      const bool dome = y > 0.3f && y < 0.82f && across < 0.16f + 0.22f * (0.82f - y) / 0.52f;
      const bool top = InDisc(x, y, 0.5f, 0.82f, 0.14f);
      const bool rim = y > 0.24f && y <= 0.3f && across < 0.42f;
      const bool clapper = InDisc(x, y, 0.5f, 0.15f, 0.08f);
      return dome || top || rim || clapper ? kWhite : kClear;
    });
  }
  if (name == "FlagOutline") {
    return Shade([](float x, float y) {
      return InRoundedRect(x, y, 0.0f, 0.0f, 1.0f, 1.0f, 0.08f) ? Rgba8{25, 30, 40, 255} : kClear;
    });
  }
  return std::nullopt;
}

}  // namespace

RgbaImage GeneratedTexture::ForName(std::string_view name) {
  if (name == kNetTexture) return Net();
  if (name == kMownStripesTexture) return MownStripes();
  if (name == kBallPatchesTexture) return BallPatches();
  // The remainder gives a whole degree from 0 to 359, so hue stays below 1; different names can
  // share a hue.
  const float hue = static_cast<float>(HashName(name) % 360u) / 360.0f;
  const Rgba8 light = Pastel(hue, 1.0f);
  const Rgba8 dark = Pastel(hue, 0.85f);
  RgbaImage image = RgbaImage::Filled(kSize, kSize, light);
  // Integer division gives a pixel's square. Pixel (8, 0) is in column 1, row 0, an odd sum and so
  // dark; (8, 8) sums to 2 and stays light.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((x / kSquare + y / kSquare) % 2 == 1) image.Set(x, y, dark);
  return image;
}

RgbaImage GeneratedTexture::ForSprite(std::string_view name) {
  // Icons must come before flags: FlagOutline also starts with "Flag" and would otherwise turn
  // into a grey flag.
  if (std::optional<RgbaImage> icon = DrawIcon(name)) return *std::move(icon);
  const std::string_view code = name.starts_with("Flag") ? name.substr(4) : name;
  if (std::optional<Flag> flag = FlagOf(code)) return DrawFlag(*flag);
  // A flag without a picture of its own (the unknown nationality among them) shows as a plain grey one.
  if (name.starts_with("Flag")) return DrawFlag(Flag{{kLightGrey, kGrey, kLightGrey}, false, {}, {}, {}, {}});
  // Shared by all calls and threads. The set gains one entry per distinct unknown name and is
  // never emptied.
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  {
    const std::lock_guard lock(mutex);
    // second is true only when the name was newly inserted, which is what limits the log to one
    // line per name.
    if (logged.insert(std::string(name)).second) {
      std::string message = "No picture for the sprite \"";
      message += name;
      message += "\"; it shows a placeholder.";
      Log::Error(message);
    }
  }
  return ForName(name);
}

RgbaImage GeneratedTexture::ParticleDisc() {
  RgbaImage image = RgbaImage::Filled(kParticleSize, kParticleSize, Rgba8{255, 255, 255, 0});
  const float radius = 0.5f * kParticleSize;
  for (int y = 0; y < kParticleSize; ++y) {
    for (int x = 0; x < kParticleSize; ++x) {
      // Distance from the centre in radii. It passes 1 towards the corners, where the clamp below
      // holds the opacity at 0.
      const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
      const float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
      // The smoothstep curve 3f² - 2f³ is flat at both ends, so neither the centre nor the rim
      // shows a crease. Halfway out, f = 0.5 gives 0.5, an alpha of 128.
      image.Set(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(std::lround(255.0f * fade * fade * (3.0f - 2.0f * fade)))});
    }
  }
  return image;
}

}  // namespace engine
