#include "engine/render/GlTextureCache.h"

#include <GL/glcorearb.h>

#include "engine/render/GeneratedTexture.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Font.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  auto release = [this](gl::Uint texture) {
    if (texture != 0) gl_.DeleteTextures(1, &texture);
  };
  release(white_);
  release(particleDisc_);
  for (const auto& [name, texture] : named_) release(texture);
  for (const auto& [key, entry] : textLines_) release(entry.texture);
}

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
  const gl::Uint texture = Upload(GeneratedTexture::ForName(name), true);
  named_.emplace(name, texture);
  return texture;
}

gl::Uint GlTextureCache::TextLine(std::string_view font, int size, std::string_view text) {
  key_.assign(font);
  key_ += '\n';
  key_ += std::to_string(size);
  key_ += '\n';
  key_ += text;
  auto found = textLines_.find(key_);
  if (found == textLines_.end()) {
    // The texture is white with the glyphs' coverage as alpha, so one texture serves every tint.
    const ui::TextBitmap bitmap = ui::Font::Get(font).RenderLine(text, size);
    TextEntry entry;
    if (bitmap.width > 0 && bitmap.height > 0) {
      RgbaImage image = RgbaImage::Filled(bitmap.width, bitmap.height, Rgba8{255, 255, 255, 0});
      for (size_t i = 0; i < bitmap.coverage.size(); ++i) image.pixels[i * 4 + 3] = bitmap.coverage[i];
      entry.texture = Upload(image, false);
    }
    found = textLines_.emplace(key_, entry).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture;
}

void GlTextureCache::EndFrame() {
  ++frame_;
  std::erase_if(textLines_, [this](const auto& item) {
    if (frame_ - item.second.lastUsed <= kUnusedTextFrames) return false;
    if (item.second.texture != 0) gl_.DeleteTextures(1, &item.second.texture);
    return true;
  });
}

}  // namespace engine
