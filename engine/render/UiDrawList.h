#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

namespace ui {
class Graphic;
}

/// What a run of interface triangles is textured with.
enum class UiTextureKind {
  White,     ///< nothing: the vertex colour alone
  Sprite,    ///< the generated picture of a sprite's name
  TextLine,  ///< one line of text drawn in white with a font at a pixel size
  RenderTexture,  ///< a render texture's pixels, rows from the top
};

/// A texture of the interface, named by what it shows.
struct UiTexture {
  /// What sort of picture it is.
  UiTextureKind kind = UiTextureKind::White;
  /// The sprite's name, or the line's UTF-8 text.
  std::string name;
  /// The line's font file; empty for the others.
  std::string font;
  /// Pixel size the line is drawn at; 0 for the others.
  int size = 0;
  /// The render texture's id; 0 for the others.
  uint64_t renderTexture = 0;

  friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

/// One corner of an interface triangle.
struct UiVertex {
  /// Interface pixels (the UiScreen's), y up.
  ui::Vector2 position{0.0f, 0.0f};
  /// Texture coordinate: u from the left, v from the top row down.
  ui::Vector2 uv{0.0f, 0.0f};
  /// Tint with every alpha (graphic, effect and canvas groups) already multiplied in.
  Color color;
};

/// What a draw command does with its run of vertices.
enum class UiDrawKind {
  Triangles,  ///< draws them, where every open mask allows
  PushMask,   ///< opens a mask: what follows is drawn only inside these triangles too
  PopMask,    ///< closes the mask opened with the same triangles
};

/// One step of drawing the interface: a run of vertices, three per triangle.
struct UiDrawCommand {
  /// Draw, or open or close a mask.
  UiDrawKind kind = UiDrawKind::Triangles;
  /// What triangles are textured with; white for masks.
  UiTexture texture;
  /// First vertex and number of vertices.
  uint32_t first = 0;
  uint32_t count = 0;
};

/// The interface as triangles in drawing order, read off the laid-out canvases with the hit test's rules:
/// world canvases go first, farthest first, each where the main camera sees it; then the canvases that sort
/// on their own go by sorting order, then hierarchy order, later on top; inside one,
/// graphics go in hierarchy order; masks clip what lies below them up to the next canvas that sorts on its
/// own; canvas groups multiply their alphas down the tree. A graphic's shadows and outlines go just before it.
/// Nothing here needs a GPU.
class UiDrawList {
 public:
  /// Rebuilds the list from every active canvas of the current engine's scene, as laid out now.
  void Build();

  /// Corners of every triangle and mask; valid until the next Build.
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  /// The steps in drawing order; valid until the next Build.
  const std::vector<UiDrawCommand>& Commands() const { return commands_; }

 private:
  struct Batch {
    bool world = false;
    /// A world canvas's distance in front of the camera, metres.
    float distance = 0.0f;
    int sortingOrder = 0;
    int index = 0;
    std::vector<UiDrawCommand> commands;
  };
  /// A corner in its graphic's own space, before the graphic's transform and colour are applied.
  struct LocalVertex {
    ui::Vector2 position;
    ui::Vector2 uv;
  };
  /// A run of local corners sharing one texture.
  struct Piece {
    UiTexture texture;
    size_t first = 0;
    size_t count = 0;
  };
  struct Context {
    int batch = -1;
    float alpha = 1.0f;
    Matrix4 toScreen{1.0f};
    /// Screen pixels per unit of the canvas the object sorts in.
    float canvasScale = 1.0f;
    /// Largest pixel size a line is drawn at; a larger one is stretched.
    int largestLine = 0;
  };

  void Visit(GameObject& object, Context context);
  /// Adds the graphic of the kinds (ComponentKinds bits) with its effects, in its rectangle.
  void AddGraphic(const GameObject& object, const ui::Graphic& graphic, uint32_t kinds, const ui::Rect& rect,
                  const Context& context);
  void Emit(const Piece& piece, const Matrix4& toScreen, ui::Vector2 offset, Color color, Batch& batch);
  void AddQuad(const ui::Rect& area, const ui::Rect& rect);

  std::vector<UiVertex> vertices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<Batch> batches_;
  size_t batchCount_ = 0;
  std::vector<LocalVertex> scratch_;
  std::vector<Piece> pieces_;
};

}  // namespace engine
