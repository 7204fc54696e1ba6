#include "engine/render/GeneratedTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr int kSquare = 8;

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

}  // namespace

RgbaImage GeneratedTexture::ForName(std::string_view name) {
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
