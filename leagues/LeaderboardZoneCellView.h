#pragma once

#include "engine/base/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class Outline;
class Shadow;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// The separator row of a League table: the promotion line under the promoted ranks, the relegation line above
/// the relegated ones.
class LeaderboardZoneCellView : public engine::ui::RecyclingListCell {
 public:
  /// The zone's caption and its effects (authored).
  engine::Ref<engine::ui::Text> ZoneText;
  engine::Ref<engine::ui::Outline> ZoneTextOutline;
  engine::Ref<engine::ui::Shadow> ZoneTextShadow;
  /// The two arrows beside the caption (authored).
  engine::Ref<engine::ui::Image> LeftArrow;
  engine::Ref<engine::ui::Image> RightArrow;
  /// Arrow pictures: green points up to promotion, red down to relegation.
  engine::ui::Sprite GreenArrowSprite;
  engine::ui::Sprite RedArrowSprite;
  /// Colours of the caption's outline and shadow per zone.
  engine::Color PromotionColor;
  engine::Color RelegationColor;

  /// Shows the promotion line or the relegation line.
  void SetData(bool isPromotionZoneCell);
};

}  // namespace Game::Scripts::Views::Elements
