#pragma once

#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

/// How an image covers its rectangle: whole, or only the part its fill amount says.
enum class ImageType { Simple, Filled };

/// Which part a filled image shows: a bar growing from one edge, or a wedge turning about a corner
/// (90°), an edge's midpoint (180°) or the centre (360°).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A sprite (or a plain colour without one) drawn in the object's rectangle.
class Image final : public Graphic, public ILayoutElement {
 public:
  /// The sprite shown; none draws the colour alone.
  const std::optional<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite);

  /// Simple by default.
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  /// How a filled image fills; radial 360 by default.
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 90: the corner,
  /// 0 lower-left then clockwise. Radial 180 and 360: 0 bottom, 1 left, 2 top, 3 right. Clamped to 0–3.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  /// Whether a radial fill turns clockwise; true by default.
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// Shown fraction of a filled image, always within [0, 1]; 1 by default.
  float FillAmount() const { return fillAmount_; }
  /// Clamps to [0, 1]; a value that is not a number is logged and becomes 0.
  void SetFillAmount(float amount);

  /// Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
  void SetNativeSize();

  /// The sprite's size along the axis when it has one, else 0.
  float PreferredSize(Axis axis) const override;
  /// No minimum (0) and no say in flexibility (-1).
  float MinSize(Axis axis) const override;
  float FlexibleSize(Axis axis) const override;

 private:
  std::optional<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
