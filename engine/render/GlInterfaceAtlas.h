#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlFunctions.h"
#include "engine/render/RgbaImage.h"

namespace engine {

struct UiTexture;

/// One texture holding every picture the interface shows (lines of text, sprites and a white patch), so a
/// canvas draws in a few calls however many textures its graphics name. Pictures are drawn on the CPU on first
/// use and kept while used; when the texture fills up it is emptied and refilled from what is kept.
/// Engine-internal; the device's context must be current.
class GlInterfaceAtlas {
 public:
  /// Pixels across and down the texture.
  static constexpr int kSize = 2048;
  /// Frames a picture may go unused before it is let go.
  static constexpr int64_t kUnusedFrames = 120;

  /// What Place found.
  enum class Placement {
    Placed,  ///< the picture is in the texture
    Blank,   ///< the picture has no pixels (an empty line, or a font that cannot be read): draw nothing
    Full,    ///< no room is left this time round: Empty the texture and place everything again
  };

  /// Makes the texture with the device's table, which must outlive this.
  explicit GlInterfaceAtlas(const GlFunctions& gl);
  ~GlInterfaceAtlas();
  GlInterfaceAtlas(const GlInterfaceAtlas&) = delete;
  GlInterfaceAtlas& operator=(const GlInterfaceAtlas&) = delete;

  /// Puts the picture in the texture if it is not there yet; `area` gets where it is, in texture coordinates
  /// (x, y of the top-left corner, then width and height).
  Placement Place(const UiTexture& texture, glm::vec4& area);
  /// Forgets where every picture is and starts filling the texture afresh.
  void Empty();
  /// Starts a frame: pictures unused for kUnusedFrames frames are let go.
  void BeginFrame();
  /// The GL name of the texture.
  gl::Uint Texture() const { return texture_; }

 private:
  struct Picture {
    RgbaImage image;
    /// Where it is in the texture, in pixels; valid while `filling` is the atlas's.
    glm::ivec2 corner{0, 0};
    uint64_t filling = 0;
    int64_t lastUsed = 0;
  };

  Picture& Find(const UiTexture& texture);
  bool Reserve(glm::ivec2 size, glm::ivec2& corner);

  const GlFunctions& gl_;
  gl::Uint texture_ = 0;
  std::unordered_map<std::string, Picture> pictures_;
  std::string key_;
  /// Counts the times the texture was filled afresh; 0 is never.
  uint64_t filling_ = 1;
  int64_t frame_ = 0;
  /// The shelf being filled: its top, its height so far, and how far along it is filled.
  int shelfTop_ = 0;
  int shelfHeight_ = 0;
  int shelfFill_ = 0;
};

}  // namespace engine
