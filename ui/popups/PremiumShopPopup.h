#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::UI {
class DynamicCurrencyBehaviour;
}
namespace Game::Scripts::Models {
struct VipPackData;
class PremiumShopPopupParams;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Views::Elements {
class ButtonElement;
class PurchaseProductDisplayerElement;
}  // namespace Game::Scripts::Views::Elements

namespace Game::Scripts::Views {

/// The premium shop, "PremiumShopPopup": a row of coin cards, the equipment offer (the regional VIP pack with a
/// large coin line) while its pack is not owned, a coin counter that counts up by what a product adds, and a
/// benefit strip until the first product is taken. Taking hands the product id to the shop controller, which
/// grants and saves it. The popup lives for the run and is opened with fresh parameters each time.
class PremiumShopPopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Term keys of the offer's value texts, and the size their numbers are drawn at.
  static constexpr const char* kOfferValueUpTerm = "PremiumShop/OfferValue1";
  static constexpr const char* kOfferValueDownTerm = "PremiumShop/OfferValue2";
  static constexpr int kOfferValueSize = 25;

  /// Takes the equipment offer.
  engine::Ref<Elements::ButtonElement> SpecialOfferButton;
  /// The coin cards, filled in order with the coin products.
  std::vector<engine::Ref<Elements::PurchaseProductDisplayerElement>> CoinProductDisplayers;
  /// The offer's value texts.
  engine::Ref<engine::ui::Text> ValueTextUp;
  engine::Ref<engine::ui::Text> ValueTextDown;
  /// The offer block.
  engine::Ref<engine::GameObject> PackContainer;
  /// The offer's coins and price.
  engine::Ref<engine::ui::Text> CoinAmountText;
  engine::Ref<engine::ui::Text> SpecialOfferPriceText;
  /// The offer's bonus value and bonus label.
  engine::Ref<engine::ui::Text> BonusTextUp;
  engine::Ref<engine::ui::Text> BonusTextDown;
  /// The pack's ball icon and the pack picture.
  engine::Ref<engine::ui::Image> BallImage;
  engine::Ref<engine::ui::Image> ThumbnailImage;
  /// The benefit strip, shown until a first product is taken.
  engine::Ref<engine::GameObject> BottomBenefitContainer;
  /// The coin counter.
  engine::Ref<UI::DynamicCurrencyBehaviour> CurrencyElement;

  /// Hides the ad banner, then opens.
  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  using PopupView::Open;
  /// Fills the counter, the offer and the cards from the request and follows the coins and the first purchase.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// Starts the animated close, stops following the stats and reports the popup closed at once, so the next
  /// popup need not wait for the shrink.
  void Close() override;
  /// The close at once, with the same clean-up.
  void ClosePopupNow() override;

  /// Takes the product of that id; the offer block goes once its pack is owned.
  void TakeProduct(const std::string& id);
  /// Takes the equipment offer shown.
  void TakeSpecialOffer();

  /// The request on display; null before the first open or when opened without one.
  const std::shared_ptr<Models::PremiumShopPopupParams>& Parameters() const { return params_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  /// Reports the close once per opening: the early report of Close and the end of the shrink are one close.
  void OnClosed() override;

 private:
  void ShowOffer();
  void ShowOfferValue();
  void ShowBenefitStrip();
  void OnCurrencyChanged();
  bool OfferShown() const;
  void Unfollow();

  std::shared_ptr<Models::PremiumShopPopupParams> params_;
  std::shared_ptr<const Models::VipPackData> packRegional_;
  float initialPremiumDisplayCoins_ = 0.0f;
  float initialGameCurrencyAmount_ = 0.0f;
  engine::Subscription specialOfferClicked_;
  std::vector<engine::Subscription> attemptsToBuy_;
  engine::Subscription currencyChanged_;
  engine::Subscription purchasedContentChanged_;
  bool closeReported_ = false;
};

}  // namespace Game::Scripts::Views
