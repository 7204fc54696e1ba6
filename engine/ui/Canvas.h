#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// The root of a drawn interface tree, or a nested canvas inside one. A root canvas is a screen canvas:
/// its rectangle covers the UiScreen, centred on it, in canvas units of ScaleFactor pixels, so world
/// positions under it are screen pixels. A nested canvas draws with its parent canvas unless it overrides
/// sorting; then it sorts on its own by its sorting order, like a root. Higher sorting orders lie on top;
/// equal orders lie in hierarchy order, later on top. A root canvas may instead lie in the world (a label over
/// a player): it keeps its own Transform and size, and shows where the main camera sees its position, facing
/// the camera, below every screen canvas; nearer world canvases lie on top of farther ones.
class Canvas final : public Component {
 public:
  /// Where a root canvas is drawn.
  enum class RenderMode {
    ScreenSpace,  ///< over the whole screen, in canvas units of ScaleFactor pixels
    WorldSpace,   ///< at its Transform's position through the main camera, in canvas units of its world scale
  };

  /// Where the canvas is drawn when it is a root; ScreenSpace by default.
  /// Every canvas is known to the layout from its creation to its destruction, so that a layout pass finds the
  /// root canvases without walking the scene's other objects.
  Canvas();
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  /// Whether it is a root canvas drawn in the world.
  bool IsWorldSpaceRoot() const { return renderMode_ == RenderMode::WorldSpace && IsRootCanvas(); }
  /// For a world canvas: the map from its own space (canvas units) to interface pixels (y up) as the main
  /// camera sees it now, facing the camera, and its distance in front of the camera in metres. False when there
  /// is no main camera or the canvas's position is not in front of it.
  bool WorldToInterface(Matrix4& toInterface, float& distance) const;

  /// Order among canvases that sort on their own; higher is in front.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Whether a nested canvas sorts on its own; a root canvas always does.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool overrideSorting) { overrideSorting_ = overrideSorting; }

  /// Whether no enabled canvas lies above this one.
  bool IsRootCanvas() const;
  /// The top-most enabled canvas at or above this one.
  Canvas* RootCanvas() const;
  /// Whether its graphics sort by its own order: a root canvas or one that overrides sorting.
  bool SortsOnItsOwn() const { return overrideSorting_ || IsRootCanvas(); }
  /// The order its graphics sort by: its own when it sorts on its own, else its parent canvas's.
  int EffectiveSortingOrder() const;

  /// Screen pixels per canvas unit of a root canvas: from the reference resolution when one is set,
  /// else the constant factor.
  float ScaleFactor() const;
  /// The constant factor used without a reference resolution; 1 by default, at least 0.0001.
  void SetScaleFactor(float factor);
  /// The resolution the screen was designed for, in pixels; (0, 0), the default, means none.
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  /// How the scale follows the screen against the reference: 0 by width, 1 by height, between them a
  /// logarithmic blend.
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);

  /// Lays out every active root canvas now: rectangles, layout groups and size fitters; a canvas in which
  /// nothing the layout reads changed since its last layout is left as it is. The event system does this at
  /// the start of each frame; the renderer does it before drawing.
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpace;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{0.0f, 0.0f};
  float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine::ui
