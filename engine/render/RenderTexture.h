#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace engine {

/// A picture of a fixed size that the game draws into instead of the screen: a camera targeting it draws the
/// scene into it, or code uploads pixels into it (a video frame); a raw image shows it on a canvas. It keeps
/// the last uploaded pixels on the CPU, so a run without a GPU can read what was written; a GL device mirrors
/// it into a texture with a framebuffer of its own, made on first use and freed once the texture is gone.
/// Whoever makes one owns it; cameras, raw images and players refer to it by id and read it as absent once
/// it is destroyed.
class RenderTexture {
 public:
  /// A texture of the size in pixels, cleared to transparent black; sizes below one pixel are logged and
  /// made one.
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  /// Never reused in a run; what holders keep instead of a pointer.
  uint64_t Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Replaces every pixel with `rgba`: Height() rows from the top, each Width() × 4 bytes starting `rowBytes`
  /// after the previous one.
  void Upload(const uint8_t* rgba, int rowBytes);
  /// The last uploaded pixels, rows from the top; what a camera drew stays on the GPU.
  const RgbaImage& Pixels() const;
  /// Counts the uploads, so a GPU copy knows when it is stale.
  uint64_t Version() const { return version_; }

  /// The live texture with the id, or null once it is destroyed (or for id 0).
  static RenderTexture* Find(uint64_t id);
  /// Every live texture, in the order they were made.
  static const std::vector<RenderTexture*>& All();

 private:
  uint64_t id_ = 0;
  uint64_t version_ = 0;
  int width_ = 1;
  int height_ = 1;
  // Made by the first upload or read: a texture only a camera draws into never needs its CPU copy, and a large
  // one would hold its memory for nothing.
  mutable RgbaImage pixels_;
};

}  // namespace engine
