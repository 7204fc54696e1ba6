#include "services/QelGmCrossPromotion.h"

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "engine/json/Value.h"

namespace Qelvane::Plugins::QelGameMaster {

QelGmCrossPromotion::QelGmCrossPromotion() {
  QelGm::DoAfterInitialized([this](const engine::json::Object& reply, const QelGmGameSettings& gameSettings) {
    initialized_ = true;
    const engine::json::Value* promotion = reply.Find("crossPromotion");
    active_ = gameSettings.CrossPromotionEnabled() && promotion != nullptr && promotion->IsObject();
    log_.Debug(active_ ? "Cross promotion is active" : "Cross promotion is off");
  });
}

void QelGmCrossPromotion::SetCrossPromotionVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  visibilityChanged_.Raise(visible);
}

}  // namespace Qelvane::Plugins::QelGameMaster
