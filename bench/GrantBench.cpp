// Cost of one grant in the frame the player makes it: the coins, what marks them granted, and the save of both
// flushed to the SQLite file on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "bench/support/BenchFolder.h"
#include "core/models/PlayerData.h"
#include "economy/Lootable.h"
#include "economy/LootboxController.h"
#include "economy/LootboxPopupParams.h"
#include "economy/PremiumShopController.h"
#include "economy/QelRewardsController.h"
#include "economy/RewardDTO.h"
#include "engine/ui/PointerEventData.h"
#include "flow/GameController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/ClaimRewardPopup.h"
#include "ui/popups/LootboxPopup.h"

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::LootboxController;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::Lootable;
using Game::Scripts::Models::LootableCoin;
using Game::Scripts::Models::LootboxPopupParams;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::ClaimRewardPopup;
using Game::Scripts::Views::LootboxPopup;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelRewards::QelRewardsController;
using Qelvane::Plugins::QelRewards::RewardDTO;

// The main menu's first frames lay it out and measure its texts; grants are timed once it has settled.
constexpr int kSettleFrames = 30;
// Frames a reward popup gets to open and grow in before its claim is pressed.
constexpr int kMaxOpenFrames = 600;

/// The headless game over a save in a fresh folder, removed at exit. The core comes up once per process, so every
/// lane shares this one game.
class BenchGame {
 public:
  static BenchGame& Get() {
    static BenchGame game;
    return game;
  }

  app::HeadlessGame& Game() { return *game_; }

 private:
  BenchGame() {
    app::AppOptions options;
    options.dataDir = folder_.Path();
    options.seed = 1;
    options.reachability = app::Reachability::Offline;
    game_ = std::make_unique<app::HeadlessGame>(options);
    for (int frame = 0; frame < kSettleFrames; ++frame) game_->Frame();
  }

  bench_support::BenchFolder folder_;
  std::unique_ptr<app::HeadlessGame> game_;
};

ClaimRewardPopup* ClaimablePopup() {
  auto* popups = Nav::Popup();
  auto* popup = popups != nullptr ? dynamic_cast<ClaimRewardPopup*>(popups->ActivePopupView()) : nullptr;
  if (popup == nullptr || !popup->CurrentReward()) return nullptr;
  auto* claim = popup->ClaimButton.Get();
  return claim != nullptr && claim->IsInteractable() ? popup : nullptr;
}

/// One kind of grant: prepare brings the game to the moment before it, not timed (false when it never got there);
/// grant makes it, with its save and flush.
struct GrantLane {
  const char* name;
  std::function<bool(app::HeadlessGame&)> prepare;
  std::function<void()> grant;
  /// Grants timed in an optimised build; 0 lets the library choose. A lane whose preparation runs many frames
  /// sets a number, so the run stays short.
  int iterations = 0;
};

// A backend league reward on its popup, confirmed with the claim button: the coins and the claim's mark.
bool OpenRewardPopup(app::HeadlessGame& game) {
  static int nextId = 1;
  QelRewardsController::AddRewards({RewardDTO(1, nextId++, R"({"mode":2,"rank":1,"soft":100})")});
  QelRewardsController::NotifyRewards();
  for (int frame = 0; frame < kMaxOpenFrames && ClaimablePopup() == nullptr; ++frame) game.Frame();
  return ClaimablePopup() != nullptr;
}

void PressClaim() {
  ClaimRewardPopup* popup = ClaimablePopup();
  engine::ui::PointerEventData pointer;
  popup->ClaimButton->OnPointerDown(pointer);
  popup->ClaimButton->OnPointerUp(pointer);
}

// The hub's plain coin grant, as a win's end screens and a quest's claim pay it.
bool HubReady(app::HeadlessGame& game) {
  game.Frame();
  return GameController::Instance() != nullptr;
}

void AddHubCoins() { GameController::Instance()->AddCoin(10.0f); }

LootboxPopup* ActiveLootboxPopup() {
  auto* popups = Nav::Popup();
  return popups != nullptr ? dynamic_cast<LootboxPopup*>(popups->ActivePopupView()) : nullptr;
}

// A coin lootbox on its popup, opened: the coins and the first-box mark. The box opened last is closed first.
bool OpenLootboxPopup(app::HeadlessGame& game) {
  auto* popups = Nav::Popup();
  if (popups == nullptr) return false;
  if (ActiveLootboxPopup() != nullptr) popups->Close(LootboxPopupParams::kContentType);
  for (int frame = 0; frame < kMaxOpenFrames && ActiveLootboxPopup() != nullptr; ++frame) game.Frame();
  std::shared_ptr<const Lootable> coins;
  for (const auto& loot : LootboxController::GetViableLootableFromTier(0))
    if (dynamic_cast<const LootableCoin*>(loot.get()) != nullptr) coins = loot;
  if (coins == nullptr) return false;
  PlayerData::SetOpenedFirstLootbox(false);
  popups->Register(std::make_shared<LootboxPopupParams>(false, 0, coins));
  for (int frame = 0; frame < kMaxOpenFrames && ActiveLootboxPopup() == nullptr; ++frame) game.Frame();
  return ActiveLootboxPopup() != nullptr;
}

void OpenLootbox() { ActiveLootboxPopup()->OpenLootbox(); }

// A coin pack taken in the shop: the coins with the ad-free state and the purchase mark.
bool ShopReady(app::HeadlessGame& game) {
  game.Frame();
  return PremiumShopController::Instance() != nullptr;
}

void TakeCoinPack() { PremiumShopController::Instance()->TakeProduct("zintar_coinpack1"); }

const GrantLane kLanes[] = {
    {"RewardConfirm", OpenRewardPopup, PressClaim, 200},
    {"HubCoins", HubReady, AddHubCoins},
    {"LootboxOpen", OpenLootboxPopup, OpenLootbox, 100},
    {"Product", ShopReady, TakeCoinPack, 2000},
};

void BM_Grant(benchmark::State& state, const GrantLane& lane) {
  app::HeadlessGame& game = BenchGame::Get().Game();
  const float before = PlayerData::CurrencyAmount();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ready = lane.prepare(game);
    state.ResumeTiming();
    if (!ready) {
      state.SkipWithError("the game never reached the grant");
      break;
    }
    lane.grant();
  }
  // Coins each grant paid: shows that every timed step was a grant.
  const double paid = PlayerData::CurrencyAmount() - before;
  state.counters["coins"] = benchmark::Counter(paid, benchmark::Counter::kAvgIterations);
}

#ifdef NDEBUG
constexpr int kDebugIterations = 0;
#else
constexpr int kDebugIterations = 10;
#endif

const bool kRegistered = [] {
  for (const GrantLane& lane : kLanes) {
    auto* bench = benchmark::RegisterBenchmark((std::string("BM_Grant/") + lane.name).c_str(), BM_Grant, lane);
    bench->Unit(benchmark::kMicrosecond);
    const int iterations = kDebugIterations > 0 ? kDebugIterations : lane.iterations;
    if (iterations > 0) bench->Iterations(iterations);
  }
  return true;
}();

}  // namespace
