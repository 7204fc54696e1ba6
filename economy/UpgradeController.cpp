/*
 * Builds offers for the player upgrades and carries out the buys behind them. Initialize fills the
 * shared static tuning and prices, which every later offer reads. An offer is a snapshot whose buy
 * operation remembers only its kind, the index into one table that tells the upgrades apart.
 * Buying raises the saved level, then builds a fresh offer from the saved levels and hands it to
 * the callback. Callers therefore replace their old offer with that one, as the old one never
 * changes.
 */
#include "economy/UpgradeController.h"

#include <array>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeCalculations.h"
#include "engine/base/Log.h"
#include "framework/stats/Saturating.h"
#include "framework/stats/SaveBatch.h"
#include "framework/utility/QelJsonUtility.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::GameUpgrades;
using Models::PlayerData;
using Models::UpgradeData;
using Models::UpgradesMetaData;
using Qelvane::Plugins::QelStats::SaturatingIncrement;

/// What differs between the five upgrades.
struct UpgradeKind {
  const char* id;
  // Reads the level out of whichever GameUpgrades is passed in, so offers can be made for levels
  // other than the player's; savedLevel below reads the player's own saved level, which is what a
  // buy raises.
  int (GameUpgrades::*level)() const;
  const Models::UpgradeMetaDataEntry& (UpgradesMetaData::*entry)() const;
  int (*savedLevel)();
  void (*saveLevel)(int);
};

// The row order is a contract: GetSpeed to GetIncome and their free twins pass the indices 0 to 4,
// and the buy operations capture them. Moving a row without changing those indices would make one
// upgrade's getter sell another.
constexpr std::array<UpgradeKind, 5> kKinds{{
    {"Speed", &GameUpgrades::SpeedLevel, &UpgradesMetaData::Speed, &PlayerData::SpeedUpgradeLevel,
     &PlayerData::SetSpeedUpgradeLevel},
    {"ShootingPower", &GameUpgrades::ShootingPowerLevel, &UpgradesMetaData::ShootingPower,
     &PlayerData::ShootingPowerUpgradeLevel, &PlayerData::SetShootingPowerUpgradeLevel},
    {"Agility", &GameUpgrades::AgilityLevel, &UpgradesMetaData::Agility, &PlayerData::AgilityUpgradeLevel,
     &PlayerData::SetAgilityUpgradeLevel},
    {"Strength", &GameUpgrades::StrengthLevel, &UpgradesMetaData::Strength, &PlayerData::StrengthUpgradeLevel,
     &PlayerData::SetStrengthUpgradeLevel},
    {"Income", &GameUpgrades::IncomeLevel, &UpgradesMetaData::Income, &PlayerData::IncomeUpgradeLevel,
     &PlayerData::SetIncomeUpgradeLevel},
}};

/// Reads the setting's text as a T; a text that does not read is logged and the setting's built-in text read.
template <class T>
T ReadSetting(const Models::GameConfig::RemoteString& setting, const std::string& text,
              const std::string& builtInText) {
  engine::json::FromJsonResult<T> read = engine::json::FromJson<T>(text);
  if (read) return std::move(*read.value);
  engine::Log::Error("UpgradeController: the setting \"" + setting.RemoteKey() + "\" cannot be read (" + read.error +
                     "); the built-in value is used.");
  // A built-in text that cannot be read either gives a default T without a further log line.
  read = engine::json::FromJson<T>(builtInText);
  return read ? std::move(*read.value) : T{};
}

}  // namespace

// With the flag off it returns before touching any state, so the metadata, the prices and the
// maximum level stay at their empty defaults.
void UpgradeController::Initialize() {
  Models::GameConfig& config = Models::GameConfig::Instance();
  if (!config.UpgradesEnabled) return;
  engine::Log::Info("UpgradeController initialized!");
  metaData_ = ReadSetting<UpgradesMetaData>(config.UpgradesMetaData, config.UpgradesMetaData.Get(),
                                            config.UpgradesMetaData.DefaultValue());
  metaDataRead_ = true;
  using Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject;
  // UpgradeBasePrices reads its list from a member called "priceList", so the setting's text and
  // the built-in one are both wrapped under that name before parsing.
  basePrices_ = ReadSetting<Models::UpgradeBasePrices>(
      config.UpgradeBasePriceList, WrapAsObject("priceList", config.UpgradeBasePriceList.Get()),
      WrapAsObject("priceList", config.UpgradeBasePriceList.DefaultValue()));
  initialized_ = true;
}

// The player's level is checked on each call, so upgrades open as soon as the requirement is
// reached, without another Initialize.
bool UpgradeController::Enabled() {
  return initialized_ && PlayerData::Level() >= Models::GameConfig::Instance().UpgradeLevelRequirement.Get();
}

UpgradesMetaData UpgradeController::MetaData() { return metaDataRead_ ? metaData_ : UpgradesMetaData{}; }

// Below the requirement the saved levels are only hidden behind zeros; they are not erased.
GameUpgrades UpgradeController::GetPlayerUpgrades() {
  if (!Enabled()) return {};
  return {PlayerData::SpeedUpgradeLevel(), PlayerData::ShootingPowerUpgradeLevel(), PlayerData::AgilityUpgradeLevel(),
          PlayerData::StrengthUpgradeLevel(), PlayerData::IncomeUpgradeLevel()};
}

UpgradeData UpgradeController::GetSpeed(const GameUpgrades& upgrades) { return PaidOffer(0, upgrades); }
UpgradeData UpgradeController::GetShooting(const GameUpgrades& upgrades) { return PaidOffer(1, upgrades); }
UpgradeData UpgradeController::GetAgility(const GameUpgrades& upgrades) { return PaidOffer(2, upgrades); }
UpgradeData UpgradeController::GetStrength(const GameUpgrades& upgrades) { return PaidOffer(3, upgrades); }
UpgradeData UpgradeController::GetIncome(const GameUpgrades& upgrades) { return PaidOffer(4, upgrades); }

std::vector<UpgradeData> UpgradeController::Enumerate(const GameUpgrades& upgrades) {
  std::vector<UpgradeData> offers;
  for (int kind = 0; kind < static_cast<int>(kKinds.size()); ++kind) offers.push_back(PaidOffer(kind, upgrades));
  return offers;
}

std::vector<UpgradeData> UpgradeController::EnumerateForProfile(const GameUpgrades& upgrades) {
  return {GetSpeed(upgrades), GetShooting(upgrades), GetAgility(upgrades), GetStrength(upgrades)};
}

// The level comes from the given upgrades, and the price is fixed here. At level 2, with base
// prices 100, 200, 300 and factor 1.5, the offer costs 450 for reaching level 3.
UpgradeData UpgradeController::PaidOffer(int kind, const GameUpgrades& upgrades) {
  const UpgradeKind& upgrade = kKinds[static_cast<size_t>(kind)];
  const int level = (upgrades.*upgrade.level)();
  // MetaData returns a temporary copy and the entry is a reference into it, so the factor is
  // copied out within this one expression; keeping the entry reference for later would leave it
  // dangling.
  const float priceFactor = (MetaData().*upgrade.entry)().PriceFactor();
  return UpgradeData(upgrade.id, level, MaxUpgradeLevel(),
                     UpgradeCalculations::CalculateUpgradePrice(level, priceFactor),
                     [kind](const UpgradeData& data, const Models::UpgradeOperationHandler& onComplete) {
                       // Only kind is captured; the offer being bought arrives as an argument, so
                       // the operation holds no reference to the upgrades it was built from.
                       BuyPaid(kind, data, onComplete);
                     });
}

// Charges the price stored in the offer but raises the level saved at this moment; the level in
// the offer is not consulted.
void UpgradeController::BuyPaid(int kind, const UpgradeData& data, const Models::UpgradeOperationHandler& onComplete) {
  // The buy does not look at the highest level: the callers offer it only below that.
  const bool ok = PlayerData::CurrencyAmount() >= data.Price();
  // A balance equal to the price is enough. On refusal nothing is written, no event is raised, and
  // the callback gets the same offer back with false.
  if (!ok) {
    if (onComplete) onComplete(data, false);
    return;
  }
  const UpgradeKind& upgrade = kKinds[static_cast<size_t>(kind)];
  // The coins and the level land in one save, with whatever the listeners of the buy write; a kill between the
  // two never leaves coins paid for no level.
  Qelvane::Plugins::QelStats::SaveBatch save;
  PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() - data.Price());
  upgrade.saveLevel(SaturatingIncrement(upgrade.savedLevel()));
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  // Built after the level is stored, so it carries the new level and the price of the one after
  // it: a buy at level 2 yields an offer at level 3.
  const UpgradeData after = PaidOffer(kind, GetPlayerUpgrades());
  // Listeners run before the buyer's callback. The first argument refers to the very offer being
  // bought, so that offer must stay alive until they have returned.
  onUpgraded_.Raise(data, after);
  if (onComplete) onComplete(after, true);
}

// ---- Free offers ----

UpgradeData UpgradeController::GetFreeSpeed(const GameUpgrades& upgrades) { return FreeOffer(0, upgrades); }
UpgradeData UpgradeController::GetFreeShooting(const GameUpgrades& upgrades) { return FreeOffer(1, upgrades); }
UpgradeData UpgradeController::GetFreeAgility(const GameUpgrades& upgrades) { return FreeOffer(2, upgrades); }
UpgradeData UpgradeController::GetFreeStrength(const GameUpgrades& upgrades) { return FreeOffer(3, upgrades); }
UpgradeData UpgradeController::GetFreeIncome(const GameUpgrades& upgrades) { return FreeOffer(4, upgrades); }

std::vector<UpgradeData> UpgradeController::EnumerateFree(const GameUpgrades& upgrades) {
  std::vector<UpgradeData> offers;
  for (int kind = 0; kind < static_cast<int>(kKinds.size()); ++kind) offers.push_back(FreeOffer(kind, upgrades));
  return offers;
}

// Takes its figures from a paid offer and replaces only the buy operation, so both kinds of offer
// show the same level, maximum and price.
UpgradeData UpgradeController::FreeOffer(int kind, const GameUpgrades& upgrades) {
  const UpgradeData paid = PaidOffer(kind, upgrades);
  // The price is only shown: the free buy takes no coins.
  return UpgradeData(paid.UpgradeId(), paid.Level(), paid.MaxLevel(), paid.Price(),
                     [kind](const UpgradeData&, const Models::UpgradeOperationHandler& onComplete) {
                       // The offer argument is ignored because the free buy needs no price from
                       // it.
                       BuyFree(kind, onComplete);
                     });
}

// Has no balance check and so no refusal: the callback, if given, is told true. OnUpgraded is not
// raised, so its listeners hear of paid buys only.
void UpgradeController::BuyFree(int kind, const Models::UpgradeOperationHandler& onComplete) {
  const UpgradeKind& upgrade = kKinds[static_cast<size_t>(kind)];
  upgrade.saveLevel(SaturatingIncrement(upgrade.savedLevel()));
  // The level was paid for with a watched video; it is saved now, not at the next periodic save.
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  // The new offer is a free one again, so buying through it also takes no coins.
  const UpgradeData after = FreeOffer(kind, GetPlayerUpgrades());
  if (onComplete) onComplete(after, true);
}

}  // namespace Game::Scripts::Controllers
