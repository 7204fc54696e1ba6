#include "engine/render/GeneratedTexture.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

constexpr int kSquare = 8;
constexpr float kPi = 3.14159265358979f;

// FNV-1a: a stable hash, so a name looks the same in every run and on every machine.
uint32_t HashName(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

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

RgbaImage Net() {
  // Strings 5 of 64 pixels thick: about a pixel on screen for a cell of a metre or two seen from the field.
  constexpr int kString = 5;
  RgbaImage image = RgbaImage::Filled(GeneratedTexture::kSize, GeneratedTexture::kSize, Rgba8{255, 255, 255, 20});
  for (int y = 0; y < GeneratedTexture::kSize; ++y)
    for (int x = 0; x < GeneratedTexture::kSize; ++x)
      if (x < kString || y < kString) image.Set(x, y, Rgba8{255, 255, 255, 235});
  return image;
}

RgbaImage MownStripes() {
  RgbaImage image = RgbaImage::Filled(GeneratedTexture::kSize, GeneratedTexture::kSize, Rgba8{255, 255, 255, 255});
  for (int y = 0; y < GeneratedTexture::kSize; ++y)
    for (int x = GeneratedTexture::kSize / 2; x < GeneratedTexture::kSize; ++x) image.Set(x, y, Rgba8{212, 212, 212, 255});
  return image;
}

RgbaImage BallPatches() {
  // The patches sit on the corners of an icosahedron, as on a stitched ball.
  constexpr float kGolden = 1.6180340f;
  constexpr float kPatchRadius = 0.31f;  // radians: the twelve cover about what a stitched ball's pentagons do
  std::array<glm::vec3, 12> centres{};
  size_t next = 0;
  for (float a : {-1.0f, 1.0f})
    for (float b : {-kGolden, kGolden}) {
      centres[next++] = glm::normalize(glm::vec3(0.0f, a, b));
      centres[next++] = glm::normalize(glm::vec3(a, b, 0.0f));
      centres[next++] = glm::normalize(glm::vec3(b, 0.0f, a));
    }
  // Twice as wide as tall: u goes once round the sphere, v from pole to pole.
  const int width = 2 * GeneratedTexture::kSize;
  const int height = GeneratedTexture::kSize;
  const float cosRadius = std::cos(kPatchRadius);
  RgbaImage image = RgbaImage::Filled(width, height, Rgba8{255, 255, 255, 255});
  for (int y = 0; y < height; ++y) {
    const float polar = kPi * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float around = 2.0f * kPi * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const glm::vec3 point(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      for (const glm::vec3& centre : centres)
        if (glm::dot(point, centre) > cosRadius) {
          image.Set(x, y, Rgba8{38, 38, 42, 255});
          break;
        }
    }
  }
  return image;
}

}  // namespace

RgbaImage GeneratedTexture::ForName(std::string_view name) {
  if (name == kNetTexture) return Net();
  if (name == kMownStripesTexture) return MownStripes();
  if (name == kBallPatchesTexture) return BallPatches();
  const float hue = static_cast<float>(HashName(name) % 360u) / 360.0f;
  const Rgba8 light = Pastel(hue, 1.0f);
  const Rgba8 dark = Pastel(hue, 0.85f);
  RgbaImage image = RgbaImage::Filled(kSize, kSize, light);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((x / kSquare + y / kSquare) % 2 == 1) image.Set(x, y, dark);
  return image;
}

RgbaImage GeneratedTexture::ParticleDisc() {
  RgbaImage image = RgbaImage::Filled(kParticleSize, kParticleSize, Rgba8{255, 255, 255, 0});
  const float radius = 0.5f * kParticleSize;
  for (int y = 0; y < kParticleSize; ++y) {
    for (int x = 0; x < kParticleSize; ++x) {
      const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
      const float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
      image.Set(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(std::lround(255.0f * fade * fade * (3.0f - 2.0f * fade)))});
    }
  }
  return image;
}

}  // namespace engine
