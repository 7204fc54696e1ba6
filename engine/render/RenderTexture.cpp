/*
 * Keeps fixed-size pictures that holders look up by id in a list of live textures, which the
 * constructor joins and the destructor leaves. The CPU copy appears on the first Pixels or Upload
 * call.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<RenderTexture*>& LiveTextures() {
  static std::vector<RenderTexture*> textures;
  return textures;
}

uint64_t NextId() {
  static uint64_t last = 0;
  // Ids start at 1, which leaves 0 free to mean no texture in Find.
  return ++last;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : id_(NextId()) {
  if (width < 1 || height < 1) {
    std::string message = "A render texture cannot be ";
    message += std::to_string(width);
    message += " x ";
    message += std::to_string(height);
    message += " pixels; it is made at least one each way.";
    Log::Error(message);
  }
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  LiveTextures().push_back(this);
}

RenderTexture::~RenderTexture() { std::erase(LiveTextures(), this); }

const RgbaImage& RenderTexture::Pixels() const {
  if (pixels_.Empty()) pixels_ = RgbaImage::Filled(width_, height_, Rgba8{0, 0, 0, 0});
  return pixels_;
}

void RenderTexture::Upload(const uint8_t* rgba, int rowBytes) {
  // The rows go into the CPU copy, made now if nothing has read it yet.
  Pixels();
  // Rows are packed here but may be padded in the source: at width 100 each copy takes 400 bytes,
  // and a rowBytes of 512 skips the other 112.
  const size_t packedRow = static_cast<size_t>(pixels_.width) * 4;
  for (int row = 0; row < pixels_.height; ++row)
    std::memcpy(pixels_.pixels.data() + static_cast<size_t>(row) * packedRow,
                rgba + static_cast<ptrdiff_t>(row) * rowBytes, packedRow);
  ++version_;
}

RenderTexture* RenderTexture::Find(uint64_t id) {
  if (id == 0) return nullptr;
  for (RenderTexture* texture : LiveTextures())
    if (texture->id_ == id) return texture;
  return nullptr;
}

const std::vector<RenderTexture*>& RenderTexture::All() { return LiveTextures(); }

}  // namespace engine
