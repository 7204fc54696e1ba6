/*
 * Draws interface pictures on the CPU, packs them into one GL texture and reports where each one
 * sits. Place is the way in: it gets the picture from Find, which draws it on a miss, asks Reserve
 * for room and uploads the pixels if the current filling lacks them. The CPU copy outlives its
 * place in the texture, so after Empty a kept picture is uploaded again but not drawn again.
 */
#include "engine/render/GlInterfaceAtlas.h"

#include <GL/glcorearb.h>

#include <algorithm>

#include "engine/render/GeneratedTexture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Each picture's edge pixels are repeated once around it, so filtering at its edge never reads a neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteSize = 4;

// The image must not be empty, or the clamp's upper bound would fall below zero; Find checks that
// first. For an image 3 pixels wide, padded columns 0 to 4 read source columns 0, 0, 1, 2, 2.
RgbaImage Padded(const RgbaImage& image) {
  RgbaImage padded = RgbaImage::Filled(image.width + 2 * kPadding, image.height + 2 * kPadding, Rgba8{});
  for (int y = 0; y < padded.height; ++y)
    for (int x = 0; x < padded.width; ++x)
      padded.Set(x, y, image.At(std::clamp(x - kPadding, 0, image.width - 1), std::clamp(y - kPadding, 0, image.height - 1)));
  return padded;
}

RgbaImage Draw(const UiTexture& texture) {
  switch (texture.kind) {
    case UiTextureKind::White: return RgbaImage::Filled(kWhiteSize, kWhiteSize, Rgba8{255, 255, 255, 255});
    case UiTextureKind::Sprite: return GeneratedTexture::ForSprite(texture.name);
    case UiTextureKind::TextLine: break;
    // Render textures keep GL textures of their own and never reach the atlas.
    case UiTextureKind::RenderTexture: return RgbaImage::Filled(1, 1, Rgba8{0, 0, 0, 0});
  }
  // White with the glyphs' coverage as alpha, so one picture serves every tint.
  const ui::TextBitmap bitmap = ui::Font::Get(texture.font).RenderLine(texture.name, texture.size);
  RgbaImage image = RgbaImage::Filled(bitmap.width, bitmap.height, Rgba8{255, 255, 255, 0});
  for (size_t i = 0; i < bitmap.coverage.size(); ++i) image.pixels[i * 4 + 3] = bitmap.coverage[i];
  return image;
}

}  // namespace

GlInterfaceAtlas::GlInterfaceAtlas(const GlFunctions& gl) : gl_(gl) {
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

GlInterfaceAtlas::~GlInterfaceAtlas() { gl_.DeleteTextures(1, &texture_); }

GlInterfaceAtlas::Picture& GlInterfaceAtlas::Find(const UiTexture& texture) {
  key_.clear();
  key_ += static_cast<char>('0' + static_cast<int>(texture.kind));
  key_ += '\n';
  key_ += texture.font;
  key_ += '\n';
  key_ += std::to_string(texture.size);
  key_ += '\n';
  // The name goes last, so a line break inside it cannot be mistaken for the end of another field.
  key_ += texture.name;
  auto found = pictures_.find(key_);
  if (found != pictures_.end()) return found->second;
  Picture picture;
  const RgbaImage drawn = Draw(texture);
  if (!drawn.Empty()) picture.image = Padded(drawn);
  return pictures_.emplace(key_, std::move(picture)).first->second;
}

bool GlInterfaceAtlas::Reserve(glm::ivec2 size, glm::ivec2& corner) {
  if (size.x > kSize) return false;
  // Pictures go side by side along a shelf; one that does not fit opens the next shelf above the tallest so far.
  if (shelfFill_ + size.x > kSize) {
    shelfTop_ += shelfHeight_;
    shelfHeight_ = 0;
    shelfFill_ = 0;
  }
  if (shelfTop_ + size.y > kSize) return false;
  corner = {shelfFill_, shelfTop_};
  shelfFill_ += size.x;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return true;
}

GlInterfaceAtlas::Placement GlInterfaceAtlas::Place(const UiTexture& texture, glm::vec4& area) {
  Picture& picture = Find(texture);
  // Set ahead of the early returns, so blank pictures and those that find no room count as used
  // too.
  picture.lastUsed = frame_;
  if (picture.image.Empty()) return Placement::Blank;
  if (picture.filling != filling_) {
    if (!Reserve({picture.image.width, picture.image.height}, picture.corner)) return Placement::Full;
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, picture.corner.x, picture.corner.y, picture.image.width, picture.image.height,
                      GL_RGBA, GL_UNSIGNED_BYTE, picture.image.pixels.data());
    picture.filling = filling_;
  }
  constexpr float kTexel = 1.0f / kSize;
  // The border is left out: a 10 by 20 picture at corner 0, 0 takes 12 by 22 pixels, but its area
  // starts at 1/2048 and spans 10/2048 by 20/2048.
  area = glm::vec4(static_cast<float>(picture.corner.x + kPadding) * kTexel,
                   static_cast<float>(picture.corner.y + kPadding) * kTexel,
                   static_cast<float>(picture.image.width - 2 * kPadding) * kTexel,
                   static_cast<float>(picture.image.height - 2 * kPadding) * kTexel);
  return Placement::Placed;
}

void GlInterfaceAtlas::Empty() {
  // Outdates every stored corner at once, since Place uploads again whatever carries another
  // number. New pictures carry 0, which never matches.
  ++filling_;
  shelfTop_ = 0;
  shelfHeight_ = 0;
  shelfFill_ = 0;
}

void GlInterfaceAtlas::BeginFrame() {
  ++frame_;
  // A picture last used in frame 10 is kept through frame 130 and dropped in 131. Its room in the
  // texture is not handed out again until Empty.
  std::erase_if(pictures_, [this](const auto& item) { return frame_ - item.second.lastUsed > kUnusedFrames; });
}

}  // namespace engine
