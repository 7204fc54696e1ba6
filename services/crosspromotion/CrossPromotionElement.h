#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "services/crosspromotion/CrossPromotionData.h"

namespace engine {
class GameObject;
class VideoPlayer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Qelvane::Plugins::QelGameMaster {

class CrossPromotionVideoElement;

/// The screen element that plays the ready cross promotion's video on a loop with the game's name and opens the
/// promoted game's store page on a tap. It shows only while ads are active for the player; taking the ad-free
/// pack or becoming VIP hides it at once and for good. A promotion, once shown, stays while its screen stays open;
/// the next one is prepared after the screen was hidden and shown when it comes back. While its container shows,
/// the promotion counts as visible and the ad policy keeps the banner hidden.
class CrossPromotionElement final : public engine::Component {
 public:
  /// The video part; set by the scene content.
  engine::Ref<CrossPromotionVideoElement> CrossPromotionVideo;
  /// The mask over the video and its tap target; set by the scene content.
  engine::Ref<engine::ui::Image> MaskImage;
  engine::Ref<engine::ui::Button> MaskButton;
  /// The panel behind the visible parts; set by the scene content.
  engine::Ref<engine::ui::Image> PanelBackground;
  /// The object holding the visible parts; set by the scene content.
  engine::Ref<engine::GameObject> Container;
  /// Buttons locked while a store redirect runs; set by the scene content.
  std::vector<engine::Ref<engine::ui::Button>> PlayButtons;
  /// The promoted game's name; set by the scene content.
  engine::Ref<engine::ui::Text> GameNameText;

  /// The tap handler of the element's buttons: opens the store page of the promotion shown, unless a redirect runs.
  void RedirectToAppStorePage();
  /// Whether the container is active in the scene.
  bool PanelActive() const;
  /// The promotion being prepared or shown.
  const CrossPromotionData& CurrentPromotion() const { return currentPromotion_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ContainerState(bool active);
  void PreparePromo(const CrossPromotionData& data);
  void OnVideoPrepared(engine::VideoPlayer& player);
  void DisplayPromo();
  void OnCrossPromotionInfoReady(const CrossPromotionData& data);
  void OnAppRedirected(bool finished);
  void OnAdsStateChanged();
  void DisableCrossPromotion();

  CrossPromotionData currentPromotion_;
  bool redirecting_ = false;
  bool disabled_ = false;
  engine::Subscription readySubscription_;
  engine::Subscription redirectSubscription_;
  engine::Subscription vipSubscription_;
  engine::Subscription adsSubscription_;
  engine::Subscription preparedSubscription_;
  QelLog::QelLog log_{"CrossPromotionElement", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelGameMaster
