/*
 * Turns generated images into GL textures the first time they are asked for and hands out the same
 * GL name afterwards, so a returned name stays valid until the cache is destroyed. A 0 in white_
 * or particleDisc_ means not made yet, while named textures are found through a map.
 */
#include "engine/render/GlTextureCache.h"

#include <GL/glcorearb.h>

#include "engine/render/GeneratedTexture.h"
#include "engine/render/RgbaImage.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  auto release = [this](gl::Uint texture) {
    if (texture != 0) gl_.DeleteTextures(1, &texture);
  };
  release(white_);
  release(particleDisc_);
  for (const auto& [name, texture] : named_) release(texture);
}

// Leaves the new texture bound to GL_TEXTURE_2D, so a first request changes the current binding.
gl::Uint GlTextureCache::Upload(const RgbaImage& image, bool repeat) {
  gl::Uint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const gl::Int wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Rows go up top row first, so texture coordinate v runs down the picture, as image rows do.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
  return texture;
}

gl::Uint GlTextureCache::White() {
  if (white_ == 0) white_ = Upload(RgbaImage::Filled(1, 1, Rgba8{255, 255, 255, 255}), false);
  return white_;
}

gl::Uint GlTextureCache::ParticleDisc() {
  if (particleDisc_ == 0) particleDisc_ = Upload(GeneratedTexture::ParticleDisc(), false);
  return particleDisc_;
}

gl::Uint GlTextureCache::Named(const std::string& name) {
  auto found = named_.find(name);
  if (found != named_.end()) return found->second;
  // Repeats so that coordinates beyond 1 show the picture again: 2.25 reads the same place as
  // 0.25, where clamping would stretch the edge pixels.
  const gl::Uint texture = Upload(GeneratedTexture::ForName(name), true);
  named_.emplace(name, texture);
  return texture;
}

}  // namespace engine
