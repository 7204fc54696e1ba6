/*
 * Keeps one GL texture, framebuffer and depth buffer for each render texture id, so that cameras
 * can draw into it and other code can sample the result. Sync makes the entries, so it has to run
 * before BindTarget or Find can know a new render texture. The entry's version decides when pixels
 * are uploaded again, and its bottomUp flag carries from BindTarget to Find which way the rows
 * run.
 */
#include "engine/render/GlRenderTextures.h"

#include <GL/glcorearb.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

GlRenderTextures::~GlRenderTextures() {
  for (auto& [id, entry] : entries_) Free(entry);
}

GlRenderTextures::Entry GlRenderTextures::Make(const RenderTexture& texture) {
  Entry entry;
  entry.size = {texture.Width(), texture.Height()};
  gl_.GenTextures(1, &entry.texture);
  gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
  // The default minifying filter reads mipmaps, and with only level 0 uploaded the texture would
  // not be complete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.size.x, entry.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().pixels.data());
  entry.version = texture.Version();

  gl_.GenRenderbuffers(1, &entry.depthBuffer);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, entry.depthBuffer);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, entry.size.x, entry.size.y);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_.GenFramebuffers(1, &entry.framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, entry.depthBuffer);
  // A refused framebuffer still becomes an entry: the error is logged once instead of at every
  // Sync, BindTarget returns false for it, and Find still gives its texture.
  entry.complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!entry.complete) {
    std::string message = "A render texture of ";
    message += std::to_string(entry.size.x);
    message += " x ";
    message += std::to_string(entry.size.y);
    message += " got no complete framebuffer; cameras cannot draw into it.";
    Log::Error(message);
  }
  return entry;
}

void GlRenderTextures::Free(Entry& entry) {
  gl_.DeleteFramebuffers(1, &entry.framebuffer);
  gl_.DeleteRenderbuffers(1, &entry.depthBuffer);
  gl_.DeleteTextures(1, &entry.texture);
}

void GlRenderTextures::Sync() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (RenderTexture::Find(it->first) != nullptr) {
      ++it;
      continue;
    }
    Free(it->second);
    it = entries_.erase(it);
  }
  for (const RenderTexture* texture : RenderTexture::All()) {
    auto found = entries_.find(texture->Id());
    if (found == entries_.end()) {
      entries_.emplace(texture->Id(), Make(*texture));
      continue;
    }
    Entry& entry = found->second;
    if (entry.version == texture->Version()) continue;
    gl_.BindTexture(GL_TEXTURE_2D, entry.texture);
    // Writes into the existing storage, so the framebuffer's attachment stays as it is; the size
    // is the one taken in Make.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.size.x, entry.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->Pixels().pixels.data());
    entry.version = texture->Version();
    entry.bottomUp = false;
  }
}

bool GlRenderTextures::BindTarget(const RenderTexture& texture) {
  auto found = entries_.find(texture.Id());
  if (found == entries_.end() || !found->second.complete) return false;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
  // Set on binding, not on drawing: GL counts rows from the bottom, and the flag holds until Sync
  // uploads newer pixels.
  found->second.bottomUp = true;
  return true;
}

GlRenderTextures::Sampled GlRenderTextures::Find(uint64_t id) const {
  auto found = entries_.find(id);
  if (found == entries_.end()) return {};
  return Sampled{found->second.texture, found->second.bottomUp};
}

}  // namespace engine
