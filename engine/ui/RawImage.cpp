/*
 * Keeps the texture by id and looks it up on use, so no pointer can dangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderTexture.h"

namespace engine::ui {

RenderTexture* RawImage::Texture() const { return RenderTexture::Find(texture_); }

void RawImage::SetTexture(RenderTexture* texture) { texture_ = texture != nullptr ? texture->Id() : 0; }

}  // namespace engine::ui
