/*
 * Dresses a separator row for one of two zones. Caption, effect colours and arrows all follow the
 * same flag and are written on each call, so a reused cell keeps nothing of the zone it showed
 * before.
 */
#include "leagues/LeaderboardZoneCellView.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void LeaderboardZoneCellView::SetData(bool isPromotionZoneCell) {
  if (engine::ui::Text* text = ZoneText.Get())
    text->SetText(engine::Localization::Current().TranslateOrName(isPromotionZoneCell ? "Popups/PromotionZone"
                                                                                      : "Popups/RelegationZone"));
  const engine::Color color = isPromotionZoneCell ? PromotionColor : RelegationColor;
  if (engine::ui::Outline* outline = ZoneTextOutline.Get()) outline->SetEffectColor(color);
  if (engine::ui::Shadow* shadow = ZoneTextShadow.Get()) shadow->SetEffectColor(color);
  const engine::ui::Sprite& arrow = isPromotionZoneCell ? GreenArrowSprite : RedArrowSprite;
  // Either arrow may be unassigned; the other still gets its picture.
  for (engine::ui::Image* image : {LeftArrow.Get(), RightArrow.Get()})
    if (image != nullptr) image->SetSprite(arrow);
}

}  // namespace Game::Scripts::Views::Elements
