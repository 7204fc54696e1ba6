#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// The root of a drawn interface tree, or a nested canvas inside one. A root canvas is a screen canvas:
/// its rectangle covers the UiScreen, centred on it, in canvas units of ScaleFactor pixels, so world
/// positions under it are screen pixels. A nested canvas draws with its parent canvas unless it overrides
/// sorting; then it sorts on its own by its sorting order, like a root. Higher sorting orders lie on top;
/// equal orders lie in hierarchy order, later on top.
class Canvas final : public Component {
 public:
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

  /// Lays out every active root canvas now: rectangles, layout groups and size fitters. The event
  /// system does this at the start of each frame; the renderer does it before drawing.
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{0.0f, 0.0f};
  float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine::ui
