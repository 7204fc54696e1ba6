/*
 * Grants shop products and builds what the shop screen shows. Initialize reads the coin products
 * and hooks the session's end; GetParams assembles the screen's data and remembers it; TakeProduct
 * tries an id against the VIP packs, the equipment offer and the coin products, in that order, and
 * writes the grant to PlayerData. A pack taken during a session is unlocked at once but put in use
 * only when the session completes. Apart from that, frame updates and changes of the end date
 * drive the rewarded timer's state, which listeners hear through an event.
 */
#include "economy/PremiumShopController.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopPopupParams.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;
using Models::PremiumProduct;
using Models::PremiumPurchaseProductContainer;
using Models::PremiumPurchaseProductPack;
using Models::VipPackData;

/// The decimal item id of a product line; 0 when it does not read, as a line of a broken id names the first item.
int ParseItemId(std::string_view id) {
  int value = 0;
  // The whole text has to be a number in int range: "12" gives 12, while "12a", an empty text or
  // "99999999999" gives 0.
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

// T selects the kind of item the id is looked up as. No controller, no such item and an item
// without an icon all give none.
template <class T>
std::optional<engine::ui::Sprite> ItemIcon(const CustomizationController* customization, const std::string& id) {
  if (customization == nullptr) return std::nullopt;
  const auto item = customization->GetCustomizationItem<T>(ParseItemId(id));
  return item != nullptr ? item->Icon : std::nullopt;
}

}  // namespace

// A missing shop and a missing catalogue both come back as null, so callers need one check.
std::shared_ptr<const Models::VipItems> PremiumShopController::VipItemGroup() {
  const PremiumShopController* shop = Instance();
  if (shop == nullptr) return nullptr;
  const auto found = shop->VipItemCatalogues.find(kVipItemGroupKey);
  return found != shop->VipItemCatalogues.end() ? found->second : nullptr;
}

void PremiumShopController::SetRewardActive(bool active) {
  // Stored before the event, so a listener that reads the state sees the new value. The event is
  // raised even when the value did not change.
  rewardActive_ = active;
  rewardActiveStatusChanged_.Raise(active);
}

void PremiumShopController::GrantPack(const VipPackData& pack) {
  // The pack is recorded before the event, so listeners already find it among the unlocked packs.
  // Its items and coins are not given here; that is GiveProductPack's part.
  PlayerData::UnlockedPacks().Add(pack.PackId);
  packBought_.Raise(pack);
}

engine::DateTime PremiumShopController::EndDate() { return PlayerData::RewardCooldownEndDate(); }

// ---- Start-up ----

void PremiumShopController::Initialize() {
  ResetDailyAdRewardCount();
  ReadProducts();
  if (VipItemGroup() == nullptr)
    engine::Log::Error("PremiumShopController: there is no VIP pack catalogue; the shop starts without packs and "
                       "without the equipment offer.");
  // The guard keeps a repeated Initialize from hooking the session's end a second time.
  if (!sessionCompleted_)
    sessionCompleted_ = GameController::SessionCompleted().Subscribe(GetHandle(), [this] { OnSessionCompleted(); });
  IsInitialized = true;
}

void PremiumShopController::ResetDailyAdRewardCount() {
  const engine::DateTime now = engine::Time::UtcNow();
  const engine::DateTime resetAt = PlayerData::DailyAdRewardCountRefreshDate();
  Qelvane::Plugins::QelStats::SaveBatch save;
  // MinValue means that no date was set yet: the first period ends a day from now and the claim
  // count is left alone.
  if (resetAt == engine::DateTime::MinValue()) {
    PlayerData::SetDailyAdRewardCountRefreshDate(now.AddDays(1));
  } else if (now > resetAt) {
    // Missed days make one reset, and the next falls tomorrow at the old time of day: due Monday
    // 18:00 and started Thursday 09:00, it moves to Friday 18:00, 33 hours on.
    PlayerData::SetRewardAdClaimCount(0);
    // The next reset keeps the time of day of the first start.
    PlayerData::SetDailyAdRewardCountRefreshDate(now.Date().AddDays(1).Add(resetAt.TimeOfDay()));
  } else {
    return;
  }
  // Reached only when a date was written; a start within the running period returns above without
  // asking for a save.
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

void PremiumShopController::ReadProducts() {
  const Models::GameConfig& config = Models::GameConfig::Instance();
  engine::json::FromJsonResult<PremiumPurchaseProductContainer> read =
      engine::json::FromJson<PremiumPurchaseProductContainer>(config.PSProductsMetadata.Get());
  if (!read) {
    engine::Log::Error("PremiumShopController: the setting \"" + config.PSProductsMetadata.RemoteKey() +
                       "\" cannot be read (" + read.error + "); the built-in coin products are offered.");
    read = engine::json::FromJson<PremiumPurchaseProductContainer>(config.PSProductsMetadata.DefaultValue());
  }
  // Should the built-in text fail to read as well, the shop has an empty coin list and
  // GetNextCoinProductForCoinAmount returns none.
  products_ = read ? std::move(*read.value) : PremiumPurchaseProductContainer{};
  // The ids follow the list order, whatever the text says, so that a product id always names the same place.
  for (size_t i = 0; i < products_.Products.size(); ++i) {
    // Numbering starts at 1, so the third entry's id ends in 3. TakeProduct and
    // GetCoinProductSprite both look products up by this id.
    products_.Products[i].id = "zintar_coinpack" + std::to_string(i + 1);
    products_.Products[i].type = "Coin";
  }
}

void PremiumShopController::OnStart() {
  SingletonBehaviour::OnStart();
  // The state is worked out from the stored end date, so a cooldown that ran out while the game
  // was closed counts as finished.
  rewardActive_ = (EndDate() - engine::Time::UtcNow()).TotalSeconds() <= 0.0;
  if (rewardActiveStatusChanged_.HasHandlers()) rewardActiveStatusChanged_.Raise(rewardActive_);
  // Watching the stat itself catches a new end date whoever writes it.
  endDateChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "PremiumShopRewardedTimerEndDate")
                        .Changed()
                        .Subscribe(GetHandle(), [this] { OnEndDateChanged(); });
}

void PremiumShopController::OnUpdate() {
  SingletonBehaviour::OnUpdate();
  // Without a listener nobody would hear the change, so the test waits for one.
  if (rewardActive_ || !rewardActiveStatusChanged_.HasHandlers() || !(EndDate() < engine::Time::UtcNow())) return;
  // Sets rewardActive_, so the test above stops passing and the event comes once for each cooldown
  // that runs out.
  SetRewardActive(true);
}

void PremiumShopController::OnEndDateChanged() {
  if (!rewardActiveStatusChanged_.HasHandlers()) return;
  // An end date moved into the future turns the state off, which makes OnUpdate watch for the end
  // again; a date already past turns it on.
  SetRewardActive(EndDate() < engine::Time::UtcNow());
}

void PremiumShopController::OnDestroy() {
  SingletonBehaviour::OnDestroy();
  // Both handlers capture this, so the hooks are dropped with the object.
  sessionCompleted_.Reset();
  endDateChanged_.Reset();
}

// ---- Taking a product ----

void PremiumShopController::TakeProduct(const std::string& product) {
  // Every write of the grant lands in the one save made as the batch ends.
  Qelvane::Plugins::QelStats::SaveBatch save;
  // Comes before the lookup, so taking a product switches ads off whatever its id.
  Qelvane::Models::QelPlayerData::SetIsAdsActive(false);
  // The coin products are searched only when no pack was granted. An equipment offer that is
  // already owned also returns false and gets here.
  if (!TakeVipPack(product) && !(product == kEquipmentOfferId && TakeEquipmentOffer())) {
    bool found = false;
    for (const auto& coins : products_.Products) {
      if (coins.id != product) continue;
      GiveProduct(coins);
      found = true;
      break;
    }
    // The remove-ads id has nothing further to grant, and a refused equipment offer is either
    // owned or already logged, so neither is reported as unknown.
    if (!found && product != kRemoveAdsId && product != kEquipmentOfferId)
      engine::Log::Warning("PremiumShopController: no product has the id \"" + product + "\"; only the ad-free "
                           "state is granted.");
  }
  PlayerData::SetPurchasedContent(true);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

bool PremiumShopController::TakeVipPack(const std::string& product) {
  const auto group = VipItemGroup();
  if (group == nullptr) return false;
  for (const auto& pack : group->GetVipItems(PlayerData::PlayerRegion())) {
    if (pack == nullptr || pack->PackId != product) continue;
    GrantPack(*pack);
    // The items are unlocked before SafeUsePack puts them in use. The coin line keeps the amount
    // the pack's metadata gives, unlike in the equipment offer.
    GiveProductPack(GetEquipmentPackMetaData(*pack));
    SafeUsePack(pack);
    return true;
  }
  return false;
}

bool PremiumShopController::TakeEquipmentOffer() {
  const auto pack = EquipmentOfferPack();
  if (pack == nullptr) {
    engine::Log::Error("PremiumShopController: the equipment offer has no pack to grant; nothing is granted.");
    return false;
  }
  // An owned pack stops here, before any grant, so taking the offer again does not pay its coins
  // twice.
  if (PlayerData::UnlockedPacks().Contains(pack->PackId)) return false;
  Models::PremiumPurchaseProductPackMetadata metadata = GetEquipmentPackMetaData(*pack);
  // Replaces the pack's coin amount with the setting, as ValidateAndWrapAsOffer does for the
  // screen, so shown and granted coins agree: with 1000 in the pack and 2500 in the setting, 2500
  // are given. Only this metadata copy changes, and a pack without a coin line gets none.
  if (auto* coins = metadata.GetProduct("Coin")) coins->amount = Models::GameConfig::Instance().PSOfferCoin.Get();
  GrantPack(*pack);
  GiveProductPack(metadata);
  SafeUsePack(pack);
  return true;
}

std::shared_ptr<const VipPackData> PremiumShopController::EquipmentOfferPack() const {
  // The region can change while the shop is open; the offer grants the pack the screen showed.
  if (params_ != nullptr && params_->OfferedPack != nullptr) return params_->OfferedPack;
  // Used when no shop screen has been built yet or its params hold no pack, for example when the
  // starter pack panel takes the offer first.
  const auto group = VipItemGroup();
  return group != nullptr ? group->GetRegionalItem(PlayerData::PlayerRegion()) : nullptr;
}

void PremiumShopController::SafeUsePack(std::shared_ptr<const VipPackData> pack) {
  Log.Debug("Pack " + pack->PackId + " is using", "SafeUsePack");
  const GameController* hub = GameController::Instance();
  const bool inSession = hub != nullptr && hub->IsInSession();
  Log.Debug(std::string("IsInSession: ") + (inSession ? "True" : "False"), "SafeUsePack");
  // Holds the pack by shared_ptr, so it outlives the wait for the session's end, and looks the
  // customization controller up only when run.
  auto use = [pack] {
    if (auto* customization = CustomizationController::Instance()) customization->UsePack(*pack);
  };
  if (inSession) {
    // Queued at the back and run from the front, so of several packs taken in one session the last
    // is put in use last.
    nonSessionOperations_.push_back(std::move(use));
    return;
  }
  use();
}

void PremiumShopController::OnSessionCompleted() {
  while (!nonSessionOperations_.empty()) {
    // Taken off the queue before it runs, so an operation may queue another without disturbing the
    // loop, which then runs that one too.
    std::function<void()> operation = std::move(nonSessionOperations_.front());
    nonSessionOperations_.pop_front();
    if (operation) operation();
  }
}

void PremiumShopController::GiveProductPack(const Models::PremiumProductPackMetadata& pack) {
  for (const auto& product : pack.products) GiveProduct(product);
}

void PremiumShopController::GiveProduct(const Models::PremiumProductMetadata& product) {
  // A line without a type grants nothing, and a type not listed below falls through without a
  // message. For item lines the amount is not read.
  if (!product.type) return;
  const std::string& type = *product.type;
  if (type == "Ball") {
    PlayerData::UnlockedBalls().Add(ParseItemId(product.id));
  } else if (type == "Uniform") {
    PlayerData::UnlockedUniforms().Add(ParseItemId(product.id));
  } else if (type == "Field") {
    PlayerData::UnlockedFields().Add(ParseItemId(product.id));
  } else if (type == "Hat") {
    PlayerData::UnlockedHats().Add(ParseItemId(product.id));
  } else if (type == "Coin") {
    if (GameController* hub = GameController::Instance()) {
      hub->AddCoin(static_cast<float>(product.amount));
      return;
    }
    // Without the hub the coins still reach the balance; only the counters miss the news.
    engine::Log::Error("PremiumShopController: there is no hub to add " + std::to_string(product.amount) +
                       " coins through; they are added to the balance directly.");
    PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + static_cast<float>(product.amount));
  }
}

// ---- The shop screen ----

std::shared_ptr<Models::PremiumShopPopupParams> PremiumShopController::GetParams() {
  auto params = std::make_shared<Models::PremiumShopPopupParams>();
  params->CoinProducts = GetCoinProducts();
  if (const auto group = VipItemGroup()) {
    if (auto pack = group->GetRegionalItem(PlayerData::PlayerRegion())) {
      // Has to come before the move into OfferedPack, which empties pack. For an owned pack the
      // wrap gives none, yet OfferedPack is still set; TakeEquipmentOffer then refuses it by its
      // own check.
      params->EquipmentPack = ValidateAndWrapAsOffer(GetEquipmentProductPack(*pack), kEquipmentOfferId);
      params->OfferedPack = std::move(pack);
    } else {
      engine::Log::Error("PremiumShopController: the VIP pack catalogue has no pack for the region \"" +
                         PlayerData::PlayerRegion() + "\"; the equipment offer is hidden.");
    }
  } else {
    engine::Log::Error("PremiumShopController: there is no VIP pack catalogue; the equipment offer is hidden.");
  }
  // The controller keeps the same object the screen gets, so a later take grants the pack that was
  // offered there.
  params_ = params;
  return params;
}

std::vector<PremiumProduct> PremiumShopController::GetCoinProducts() const {
  std::vector<PremiumProduct> products;
  // Metadata takes over only the id, type and amount of the product, so the price is passed as a
  // field of its own.
  for (const auto& product : products_.Products) products.push_back({product, GetCoinProductSprite(product.id), product.price});
  return products;
}

PremiumPurchaseProductPack PremiumShopController::GetEquipmentProductPack(const VipPackData& pack) const {
  return Models::Extensions::ToProductPack(
      pack, [this](const std::string& type, const std::string& id) { return GetProductSprite(type, id); });
}

Models::PremiumPurchaseProductPackMetadata PremiumShopController::GetEquipmentPackMetaData(
    const VipPackData& pack) const {
  return Models::Extensions::ToProductPackMetadata(
      pack, [this](const std::string& type, const std::string& id) { return GetProductSprite(type, id); });
}

std::optional<PremiumPurchaseProductPack> PremiumShopController::ValidateAndWrapAsOffer(
    std::optional<PremiumPurchaseProductPack> pack, const std::string& offerType) {
  // Ownership is tested while pack->id is still the pack's own id; after the next lines it holds
  // the offer id, which would not tell whether the pack is owned.
  if (!pack || PlayerData::UnlockedPacks().Contains(pack->id)) return std::nullopt;
  const Models::GameConfig& config = Models::GameConfig::Instance();
  pack->id = offerType;
  pack->price = config.PSOfferPrice.Get();
  if (PremiumProduct* coins = pack->GetProduct("Coin")) coins->Metadata.amount = config.PSOfferCoin.Get();
  return pack;
}

std::optional<PremiumProduct> PremiumShopController::GetNextCoinProductForCoinAmount(int coinAmount) const {
  std::vector<PremiumProduct> products = GetCoinProducts();
  if (products.empty()) return std::nullopt;
  // Takes the first match in list order, which is the smallest sufficient product only if the
  // setting lists amounts in rising order. With 500, 1200 and 3000, a need of 700 gives 1200, and
  // 5000 gives the last, 3000.
  for (PremiumProduct& product : products)
    if (product.Metadata.amount >= coinAmount) return std::move(product);
  return std::move(products.back());
}

std::optional<engine::ui::Sprite> PremiumShopController::GetCoinProductSprite(const std::string& id) const {
  const auto found = CurrencySprites.find(id);
  return found != CurrencySprites.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<engine::ui::Sprite> PremiumShopController::GetProductSprite(const std::string& type,
                                                                          const std::string& id) const {
  // A pack's coin line has no product id to look up, so its picture is stored under the key
  // "Coin", next to those of the coin products.
  if (type == "Coin") return GetCoinProductSprite("Coin");
  // The controller is fetched only for the four item kinds; another type skips the lookups and
  // ends at the error below.
  const CustomizationController* customization =
      type == "Ball" || type == "Uniform" || type == "Field" || type == "Hat" ? CustomizationController::Instance()
                                                                              : nullptr;
  if (type == "Ball") return ItemIcon<Models::BallItemData>(customization, id);
  if (type == "Uniform") return ItemIcon<Models::UniformItemData>(customization, id);
  if (type == "Field") return ItemIcon<Models::GameFieldItemData>(customization, id);
  if (type == "Hat") return ItemIcon<Models::HatItemData>(customization, id);
  engine::Log::Error("Product Type Error!");
  return std::nullopt;
}

}  // namespace Game::Scripts::Controllers
