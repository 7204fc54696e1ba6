#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/PremiumProduct.h"
#include "economy/PremiumPurchaseProductContainer.h"
#include "economy/PremiumPurchaseProductPack.h"
#include "economy/PremiumPurchaseProductPackMetadata.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/ui/Sprite.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Models {
struct VipPackData;
class VipItems;
class PremiumShopPopupParams;
}  // namespace Game::Scripts::Models

namespace Game::Scripts::Controllers {

/// The premium shop: owns the coin products, reaches the VIP pack catalogue, builds the shop screen's parameters
/// and grants what a taken product holds. Items and coins are granted and saved at once; a pack is equipped at once,
/// or when the play session ends when it was taken during one. The scene creates it with its catalogues and
/// pictures; the hub calls Initialize once, which hooks the end of the play session until the component goes.
class PremiumShopController : public Qelvane::Plugins::Utility::SingletonBehaviour<PremiumShopController> {
 public:
  /// Id of the equipment offer: the player's regional pack with a large coin line.
  static constexpr const char* kEquipmentOfferId = "zintar_equipmentoffer1";
  /// Id of the starter pack's ad-free product, which grants nothing but the ad-free state.
  static constexpr const char* kRemoveAdsId = "zintar_removeads";
  /// Key of the VIP pack catalogue in use.
  static constexpr int kVipItemGroupKey = 1;

  /// True once the premium shop has finished its start-up; false for the whole run until then.
  static inline bool IsInitialized = false;

  /// VIP pack catalogues by key, set by the scene's content; the one under kVipItemGroupKey is used.
  std::map<int, std::shared_ptr<const Models::VipItems>> VipItemCatalogues;
  /// Pictures of the coin products by product id, and of a pack's coin line under "Coin"; set by the content.
  std::map<std::string, engine::ui::Sprite> CurrencySprites;

  /// The VIP pack catalogue in use: the scene's shop's catalogue under kVipItemGroupKey; none without one.
  static std::shared_ptr<const Models::VipItems> VipItemGroup();

  /// Whether the timed free coins can be claimed: the shop is initialised and the reward timer has run out.
  static bool IsRewardActive() { return IsInitialized && rewardActive_; }
  /// Raised when the timed free coins become claimable (true) or stop being claimable (false).
  static engine::EventView<bool> RewardActiveStatusChanged() { return rewardActiveStatusChanged_.View(); }
  /// The reward timer's verdict; raises RewardActiveStatusChanged with it.
  static void SetRewardActive(bool active);
  /// End of the timed free coins' cooldown; the zero date (never claimed) means ready.
  static engine::DateTime EndDate();

  /// Raised with the pack each time a VIP pack is granted.
  static engine::EventView<const Models::VipPackData&> PackBought() { return packBought_.View(); }
  /// Marks a taken VIP pack owned: its id joins "UnlockedPacks", then PackBought is raised.
  static void GrantPack(const Models::VipPackData& pack);

  /// Start-up, once: resets the daily count of video claims when its time has come, reads the coin products (the built-in ones when "premiumProducts" does not read), hooks the end
  /// of the play session and sets IsInitialized.
  void Initialize();

  /// Grants the product of that id: a VIP pack, the equipment offer or a coin product; every product, also one of
  /// an id the shop does not know, makes the player ad-free and marks content as purchased. Saved in one flush.
  void TakeProduct(const std::string& product);

  /// The shop screen's parameters of this opening: the coin products and the equipment offer of the player's
  /// regional pack (none when it is owned or missing). Kept: taking the offer grants the pack it showed.
  std::shared_ptr<Models::PremiumShopPopupParams> GetParams();
  /// The coin products in shop order, each with its picture.
  std::vector<Models::PremiumProduct> GetCoinProducts() const;
  /// The pack as the shop shows it, pictured by GetProductSprite.
  Models::PremiumPurchaseProductPack GetEquipmentProductPack(const Models::VipPackData& pack) const;
  /// The pack's lines as granted.
  Models::PremiumPurchaseProductPackMetadata GetEquipmentPackMetaData(const Models::VipPackData& pack) const;
  /// None when the pack is owned; otherwise the pack as the offer offerType, at the offer's price and coins.
  static std::optional<Models::PremiumPurchaseProductPack> ValidateAndWrapAsOffer(
      std::optional<Models::PremiumPurchaseProductPack> pack, const std::string& offerType);
  /// The first coin product of at least coinAmount coins, else the largest; none without coin products.
  std::optional<Models::PremiumProduct> GetNextCoinProductForCoinAmount(int coinAmount) const;
  /// The picture of a coin product; none when the content has none.
  std::optional<engine::ui::Sprite> GetCoinProductSprite(const std::string& id) const;
  /// The picture of a product line: an item's icon by kind and id, or the coin picture; none, with an error, for a
  /// type the shop does not know.
  std::optional<engine::ui::Sprite> GetProductSprite(const std::string& type, const std::string& id) const;

  /// Grants every line of the pack in order.
  static void GiveProductPack(const Models::PremiumProductPackMetadata& pack);
  /// Grants one line: an item id joins its kind's owned list (also when it is there already), coins go to the
  /// balance through the hub; a line of another type grants nothing.
  static void GiveProduct(const Models::PremiumProductMetadata& product);

  /// The coin products as read at start-up.
  const Models::PremiumPurchaseProductContainer& Products() const { return products_; }

  static inline Qelvane::Plugins::QelLog::QelLog Log{"PremiumShopController",
                                                     Qelvane::Plugins::QelLog::DebugLevels::Debug};

 protected:
  /// Reads whether the timed reward is ready and follows its end date until the component goes.
  void OnStart() override;
  /// While the reward cools down: it becomes ready once the end date passed and someone listens.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// The daily count of video claims goes back to 0 once its reset time passed; the reset time then moves to
  /// the next day at the same time of day. Checked at start-up only.
  static void ResetDailyAdRewardCount();
  void OnEndDateChanged();
  /// Reads "premiumProducts" into the coin products and gives them their ids and type.
  void ReadProducts();
  /// Equips the pack now, or when the play session ends while one runs.
  void SafeUsePack(std::shared_ptr<const Models::VipPackData> pack);
  /// Runs the pack uses that waited for the end of the session, in the order they were queued.
  void OnSessionCompleted();
  /// The pack the equipment offer grants: the one the last shop screen showed, else the player's regional pack.
  std::shared_ptr<const Models::VipPackData> EquipmentOfferPack() const;
  /// Grants a VIP pack of the catalogue; false when the id is no pack's.
  bool TakeVipPack(const std::string& product);
  /// Grants the equipment offer; false when its pack is owned or missing.
  bool TakeEquipmentOffer();

  Models::PremiumPurchaseProductContainer products_;
  std::shared_ptr<Models::PremiumShopPopupParams> params_;
  std::deque<std::function<void()>> nonSessionOperations_;
  engine::Subscription sessionCompleted_;
  engine::Subscription endDateChanged_;

  static inline bool rewardActive_ = true;
  static inline engine::Event<bool> rewardActiveStatusChanged_;
  static inline engine::Event<const Models::VipPackData&> packBought_;
};

}  // namespace Game::Scripts::Controllers
