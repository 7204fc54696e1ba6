#pragma once

#include <memory>

#include "engine/base/TimeSpan.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PanelView.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Panels {

/// The plain starter pack, "StarterPackPanel": a time-limited offer that makes the player ad-free and adds the
/// "spCoin" coins, offered from the main menu while the premium shop is not up. Its countdown renews itself; it
/// reports IsSuccess once the pack was taken with the feature switched on, so that the main menu counts the coins
/// up. The bottom banner is hidden while it is open.
class StarterPackPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  static constexpr const char* kContentType = "StarterPackPanel";
  /// Real seconds from the buy button's press to the purchase.
  static constexpr float kBuyDelaySeconds = 0.3f;

  /// The time left of the offer: the stored expiry less now (UTC). A passed expiry is renewed first, "spCooldown"
  /// minutes from now, so the offer always runs; shared by the main menu's button and both panels.
  static engine::TimeSpan RemainingOfferTime();

  engine::Ref<engine::ui::Text> LimitiedOfferText;
  /// Where the countdown is written; a style of the premium form may move it.
  engine::Ref<engine::ui::Text> RemainingTimeText;
  engine::Ref<engine::ui::Text> CoinAmountText;
  engine::Ref<engine::ui::Text> ValueTextUp;
  engine::Ref<engine::ui::Text> ValueTextDown;
  engine::Ref<engine::ui::Text> OriginalCostText;
  engine::Ref<engine::ui::Text> BuyButtonText;

  /// Fills the texts, hides the banner and opens; with the feature on and no premium shop, taking the pack then
  /// reports success.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides, forgets a pending success, shows the banner again and reports closed.
  void Close() override;
  /// Takes the pack after a short real-time pause.
  virtual void OnBuyButtonClicked();
  /// The buy button shows the price and the original cost the price times the multiplier, both "N2" invariant.
  void SetProductPrices(float defaultOfferPrice, int offerMultiplier);

 protected:
  void OnUpdate() override;
  /// Makes the player ad-free; when armed, adds the coins straight to the balance and to every waiting result
  /// screen's bonus, in the same save; then closes.
  virtual void TakePack();
  /// Writes the countdown once.
  void ShowRemainingTime();
  /// Closes through the panel manager, with the leaving transition.
  void CloseSelf();

 private:
  bool successArmed_ = false;
};

}  // namespace Game::Scripts::Views::Panels
