#pragma once

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's cross-promotion module: it takes the handshake's promotion switch and "crossPromotion"
/// member. Made by QelGm::CreateModules after the stats gate; lives for the whole run.
class QelGmCrossPromotion {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmCrossPromotion();
  QelGmCrossPromotion(const QelGmCrossPromotion&) = delete;
  QelGmCrossPromotion& operator=(const QelGmCrossPromotion&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }
  /// Whether the game settings switched cross promotion on and the reply carried a "crossPromotion" object.
  bool IsActive() const { return active_; }

  /// Whether a cross promotion is on screen.
  static bool IsCrossPromotionVisible() { return visible_; }
  /// Raised with the new state when a cross promotion comes up or goes.
  static engine::EventView<bool> CrossPromotionVisibilityChanged() { return visibilityChanged_.View(); }
  /// The promotion's view reports that it came up (true) or went (false); a repeated state raises nothing.
  static void SetCrossPromotionVisible(bool visible);

 private:
  QelLog::QelLog log_{"QelGmCrossPromotion", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  bool active_ = false;
  static inline bool visible_ = false;
  static inline engine::Event<bool> visibilityChanged_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
