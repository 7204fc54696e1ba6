#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/CustomRewardBase.h"
#include "economy/CustomizationItemData.h"
#include "economy/Lootable.h"
#include "economy/LootboxController.h"
#include "economy/LootboxPopupParams.h"
#include "economy/PremiumShopController.h"
#include "economy/PremiumShopPopupParams.h"
#include "economy/QuestController.h"
#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"
#include "economy/QelRewardsController.h"
#include "economy/RewardDTO.h"
#include "economy/RewardData.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/base/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/PointerEventData.h"
#include "flow/GameController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/PlayerStats.h"
#include "framework/utility/ObservableList.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "tests/support/QuestFixtures.h"
#include "tests/support/ReadySignal.h"
#include "tests/support/TempFolder.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/ClaimRewardPopup.h"
#include "ui/elements/HourlyRewardElement.h"
#include "ui/popups/LootboxPopup.h"
#include "ui/popups/PremiumShopPopup.h"

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::LootboxController;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::Lootable;
using Game::Scripts::Models::LootableCoin;
using Game::Scripts::Models::LootboxPopupParams;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::VipPackData;
using Game::Scripts::Views::ClaimRewardPopup;
using Game::Scripts::Views::LootboxPopup;
using Game::Scripts::Views::PremiumShopPopup;
using Game::Scripts::Views::Elements::HourlyRewardElement;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelRewards::QelRewardsController;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::QelRewards::RewardData;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

app::AppOptions OptionsFor(const std::filesystem::path& folder) {
  app::AppOptions options;
  options.dataDir = folder;
  options.seed = 5;
  options.reachability = app::Reachability::Offline;
  return options;
}

/// One kind of grant, killed at random moments. Grant runs in a child, on the game brought up over the lane's save,
/// again and again until the kill. Read runs in another child on the same save reopened by the game (the core comes
/// up once per process, so every bring-up has a process of its own) and tells what the save holds; Check runs in
/// the test on that and asserts that every mark has its coins and every coin its mark. A lane keeps what it learnt
/// of the save between kills in its own members.
class GrantLane {
 public:
  virtual ~GrantLane() = default;
  /// Real milliseconds after the child is ready within which it is killed.
  virtual int KillWindowMs() const = 0;
  /// Whether the kill may land in the game's start, not only after it: the child says it is ready before the
  /// bring-up.
  virtual bool KillsDuringStart() const { return false; }
  /// Frames the game runs after its start before the first grant.
  virtual int SettleFrames() const { return 1; }
  /// In the grant child, after the settle frames and before it says it is ready: what the grant needs on screen.
  virtual void Prepare(app::HeadlessGame&) {}
  /// In the grant child: one step towards the next grant, or the grant, and the frame that follows.
  virtual void Grant(app::HeadlessGame& game) = 0;
  /// In the read child, on the save as loaded and before any frame: what Check needs, as text; may prepare the
  /// save for the next grant child, flushed.
  virtual std::string Read() = 0;
  /// In the test: the invariant over what Read told. Answers whether the save holds a grant the killed child made,
  /// so a lane whose kills all landed before its grants fails.
  virtual bool Check(const std::string& facts) = 0;
};

int IdNumber(const std::string& id) { return std::stoi(id.substr(id.find(':') + 1)); }

/// A backend league reward confirmed on its popup: the coins, and the claim's mark (the reward out of
/// "UnclaimedRewards", its id into "TakenRewardIds"). Each reward pays 1 to 10 coins by its id, so a coin paid twice
/// or a claim without its coins shows in the sum.
class RewardConfirmLane final : public GrantLane {
 public:
  int KillWindowMs() const override { return 80; }
  // The main menu's first frames lay it out and measure its texts; the claims start once it has settled.
  int SettleFrames() const override { return 30; }

  void Grant(app::HeadlessGame& game) override {
    // The saved taken ids are bounded, so a child claims fewer than they hold; then it only runs frames.
    if (claims_ >= kMaxClaimsPerChild) {
      game.Frame();
      return;
    }
    auto* popups = Nav::Popup();
    auto* popup = popups != nullptr ? dynamic_cast<ClaimRewardPopup*>(popups->ActivePopupView()) : nullptr;
    if (popup != nullptr) {
      auto* claim = popup->ClaimButton.Get();
      if (claim != nullptr && claim->IsInteractable() && popup->CurrentReward()) {
        engine::ui::PointerEventData pointer;
        claim->OnPointerDown(pointer);
        claim->OnPointerUp(pointer);
        ++claims_;
      }
    } else {
      // A reward left unclaimed by the last kill is offered again first; new ones come only after it. Most times two
      // like rewards come at once, so one popup pays both and the one merged away is marked taken with the claim.
      if (PlayerData::UnclaimedRewards().Count() == 0) {
        const int id = NextId();
        if (id % 3 == 0) {
          QelRewardsController::AddRewards({Reward(id)});
        } else {
          QelRewardsController::AddRewards({Reward(id), Reward(id + 1)});
        }
      }
      QelRewardsController::NotifyRewards();
    }
    game.Frame();
  }

  // "<coins> <coins held by unclaimed rewards> <rewards both taken and unclaimed>", then "u<id>" for each unclaimed
  // reward and "t<id>" for each taken one.
  std::string Read() override {
    const auto& taken = PlayerData::TakenRewardIds();
    double held = 0.0;
    int both = 0;
    std::string ids;
    for (const RewardDTO& record : PlayerData::UnclaimedRewards()) {
      if (taken.Contains(record.GetId())) ++both;
      held += SoftOf(record);
      ids += " u";
      ids += std::to_string(record.SourceId());
    }
    for (const std::string& id : taken) {
      ids += " t";
      ids += std::to_string(IdNumber(id));
    }
    std::string facts = std::to_string(PlayerData::CurrencyAmount());
    for (const std::string& number : {std::to_string(held), std::to_string(both)}) {
      facts += ' ';
      facts += number;
    }
    return facts + ids;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, held = 0.0;
    int both = 0;
    in >> coins >> held >> both;
    bool granted = false;
    for (std::string token; in >> token;) {
      const int id = std::stoi(token.substr(1));
      seen_.insert(id);
      if (token[0] == 't') granted |= taken_.insert(id).second;
    }
    EXPECT_EQ(both, 0) << "a reward both taken and still unclaimed";
    // Every reward that reached the save is paid or still held, once: a merged reward holds the coins of both.
    double owed = 0.0;
    for (int id : seen_) owed += CoinsOf(id);
    EXPECT_DOUBLE_EQ(coins + held, owed);
    return granted;
  }

 private:
  static int CoinsOf(int id) { return 1 + id % 10; }

  static RewardDTO Reward(int id) {
    return RewardDTO(1, id, "{\"mode\":2,\"rank\":1,\"soft\":" + std::to_string(CoinsOf(id)) + "}");
  }

  // Past every id the save knows, so an id is never reused once it reached the save.
  static int NextId() {
    int next = 1;
    for (const RewardDTO& record : PlayerData::UnclaimedRewards()) next = std::max(next, record.SourceId() + 1);
    for (const std::string& id : PlayerData::TakenRewardIds()) next = std::max(next, IdNumber(id) + 1);
    return next;
  }

  // The coins the record grants, as the game reads them; a record it cannot read holds none.
  static double SoftOf(const RewardDTO& record) {
    auto mapper = QelTypeMapper::GetMapper<RewardDTO, RewardData>();
    if (mapper == nullptr) return 0.0;
    const RewardData reward = mapper->Map(record);
    double soft = 0.0;
    if (reward.CustomReward)
      for (const auto& [key, amount] : reward.CustomReward->Enumerate())
        if (key == "soft") soft += amount;
    return soft;
  }

  static constexpr int kMaxClaimsPerChild = QelRewardsController::kTakenRewardIdsLimit / 4;

  int claims_ = 0;  // in the grant child
  // Every reward id any reopened save held, and those it held taken: the saved taken ids are bounded.
  std::set<int> seen_;
  std::set<int> taken_;
};

/// The hub's coin grant: a win's coins parked in "CoinReward" are paid as the game starts (the parked reward cleared
/// in the save of the coins), and plain grants of 8 coins follow. The park is 3 coins, so the coins past the start
/// are a whole number of grants, plus 3 once the parked reward is cleared.
class HubCoinLane final : public GrantLane {
 public:
  int KillWindowMs() const override { return 250; }
  bool KillsDuringStart() const override { return true; }

  void Grant(app::HeadlessGame& game) override {
    if (auto* hub = GameController::Instance()) hub->AddCoin(kGrant);
    game.Frame();
  }

  // "<coins> <parked coins>"; the next child starts on a parked reward again, as after a won match whose end
  // screens never opened.
  std::string Read() override {
    std::string facts = std::to_string(PlayerData::CurrencyAmount());
    facts += ' ';
    facts += std::to_string(PlayerData::CoinReward());
    if (PlayerData::CoinReward() != kParked) {
      PlayerData::SetCoinReward(kParked);
      Qelvane::Plugins::QelStats::PlayerStats::SaveDirtyStats();
      engine::PlayerPrefs::Store().Flush();
    }
    return facts;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, parked = 0.0;
    in >> coins >> parked;
    // Grants may come before the start has paid the parked coins; the parked coins are in the save once.
    const bool paid = parked != kParked;
    const double past = coins - startCoins_ - (paid ? kParked : 0.0);
    if (started_) {
      if (paid) {
        EXPECT_EQ(parked, 0.0) << "the parked reward changed";
      }
      EXPECT_GE(past, 0.0) << (paid ? "the parked reward was cleared unpaid" : "coins were lost");
      EXPECT_DOUBLE_EQ(std::fmod(past, kGrant), 0.0) << "coins past the start and the parked reward: " << past;
    }
    const bool granted = started_ && (paid || past > 0.0);
    started_ = true;
    startCoins_ = coins;
    return granted;
  }

 private:
  // Small, so the coins stay whole in the saved float over every grant of an optimised build.
  static constexpr float kParked = 3.0f;
  static constexpr float kGrant = 8.0f;
  bool started_ = false;  // the first read only parks
  double startCoins_ = 0.0;
};

/// A grant made once by each child, then frames: the kill lands before, inside or after it. Read tells what the
/// reopened save holds and takes the grant back out of it, flushed, so that the next child grants again.
class OnceLane : public GrantLane {
 public:
  int KillWindowMs() const override { return 4; }

  void Grant(app::HeadlessGame& game) override {
    if (!granted_) {
      granted_ = true;
      GrantOnce();
    }
    game.Frame();
  }

 protected:
  virtual void GrantOnce() = 0;

  static void Flush() {
    Qelvane::Plugins::QelStats::PlayerStats::SaveDirtyStats();
    engine::PlayerPrefs::Store().Flush();
  }

 private:
  bool granted_ = false;  // in the grant child
};

/// A coin lootbox opened on its popup: the coins, and the first-box mark "OpenedFirstLootbox".
class LootboxOpenLane final : public OnceLane {
 public:
  // The popup is opened first: it waits in the queue for a few frames.
  void Prepare(app::HeadlessGame& game) override {
    std::shared_ptr<const Lootable> coins;
    for (const auto& loot : LootboxController::GetViableLootableFromTier(0))
      if (dynamic_cast<const LootableCoin*>(loot.get()) != nullptr) coins = loot;
    ASSERT_NE(coins, nullptr) << "the loot table has no coins in tier 0";
    Nav::Popup()->Register(std::make_shared<LootboxPopupParams>(false, 0, coins));
    for (int frame = 0; frame < 120 && Popup() == nullptr; ++frame) game.Frame();
    ASSERT_NE(Popup(), nullptr) << "the lootbox popup never opened";
  }

  // "<coins> <mark> <coins of a box at the player's level>"
  std::string Read() override {
    std::string facts = std::to_string(PlayerData::CurrencyAmount()) + " " +
                        std::to_string(PlayerData::OpenedFirstLootbox() ? 1 : 0) + " " +
                        std::to_string(LootableCoin::Amount());
    PlayerData::SetCurrencyAmount(0.0f);
    PlayerData::SetOpenedFirstLootbox(false);
    Flush();
    return facts;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, amount = 0.0;
    int mark = 0;
    in >> coins >> mark >> amount;
    if (!started_) {
      started_ = true;
      return false;
    }
    EXPECT_DOUBLE_EQ(coins, mark == 1 ? amount : 0.0) << (mark == 1 ? "the mark without the coins" : "coins without the mark");
    return mark == 1;
  }

 private:
  void GrantOnce() override {
    if (LootboxPopup* popup = Popup()) popup->OpenLootbox();
  }

  static LootboxPopup* Popup() {
    auto* popups = Nav::Popup();
    return popups != nullptr ? dynamic_cast<LootboxPopup*>(popups->ActivePopupView()) : nullptr;
  }

  bool started_ = false;  // the first read only resets
};

/// The equipment offer taken in the shop: the regional pack with its items and the offer's coins, and the marks of
/// every product: the pack in "UnlockedPacks", "Ads" off and "PurchasedContent" on.
class ProductLane final : public OnceLane {
 public:
  // "<coins> <pack owned> <items owned> <ads> <purchased> <offer coins>"
  std::string Read() override {
    const auto pack = RegionalPack();
    if (pack == nullptr) return "no regional pack";
    int items = 0;
    for (const auto& item : pack->Customizations)
      if (auto* owned = OwnedList(*item)) {
        while (owned->Remove(item->Id)) ++items;
      }
    const bool packOwned = PlayerData::UnlockedPacks().Remove(pack->PackId);
    std::string facts = std::to_string(PlayerData::CurrencyAmount()) + " " + std::to_string(packOwned ? 1 : 0) + " " +
                        std::to_string(items) + " " + std::to_string(QelPlayerData::IsAdsActive() ? 1 : 0) + " " +
                        std::to_string(PlayerData::PurchasedContent() ? 1 : 0) + " " +
                        std::to_string(GameConfig::Instance().PSOfferCoin.Get());
    PlayerData::SetCurrencyAmount(0.0f);
    PlayerData::SetCurrentPack("");
    QelPlayerData::SetIsAdsActive(true);
    PlayerData::SetPurchasedContent(false);
    Flush();
    return facts;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, offerCoins = 0.0;
    int packOwned = 0, items = 0, ads = 0, purchased = 0;
    in >> coins >> packOwned >> items >> ads >> purchased >> offerCoins;
    EXPECT_FALSE(in.fail()) << facts;
    if (!started_) {
      started_ = true;
      return false;
    }
    const bool granted = packOwned == 1;
    EXPECT_DOUBLE_EQ(coins, granted ? offerCoins : 0.0) << facts;
    EXPECT_EQ(items, granted ? 3 : 0) << facts;
    EXPECT_EQ(ads, granted ? 0 : 1) << facts;
    EXPECT_EQ(purchased, granted ? 1 : 0) << facts;
    return granted;
  }

 private:
  void GrantOnce() override {
    if (auto* shop = PremiumShopController::Instance()) shop->TakeProduct(PremiumShopController::kEquipmentOfferId);
  }

  static std::shared_ptr<const VipPackData> RegionalPack() {
    const auto group = PremiumShopController::VipItemGroup();
    return group != nullptr ? group->GetRegionalItem(PlayerData::PlayerRegion()) : nullptr;
  }

  static Qelvane::Plugins::Utility::ObservableList<int>* OwnedList(const CustomizationItemData& item) {
    switch (item.ItemType) {
      case CustomizationTypes::Hat: return &PlayerData::UnlockedHats();
      case CustomizationTypes::Jersey: return &PlayerData::UnlockedUniforms();
      case CustomizationTypes::Ball: return &PlayerData::UnlockedBalls();
      default: return nullptr;
    }
  }

  bool started_ = false;  // the first read only resets
};

/// The shop's timed free coins claimed on the shop popup: the coins, and the claim's mark, the cooldown's end date.
class TimedCoinLane final : public OnceLane {
 public:
  // The shop popup is opened first, with the reward ready.
  void Prepare(app::HeadlessGame& game) override {
    auto* shop = PremiumShopController::Instance();
    ASSERT_NE(shop, nullptr);
    Nav::Popup()->Register(shop->GetParams());
    for (int frame = 0; frame < 120 && Reward() == nullptr; ++frame) game.Frame();
    ASSERT_NE(Reward(), nullptr) << "the shop popup never opened";
    ASSERT_TRUE(PremiumShopController::IsRewardActive()) << "the reward is ready";
  }

  // "<coins> <end date ticks> <coins of a claim>"; the next child finds the reward ready again.
  std::string Read() override {
    std::string facts = std::to_string(PlayerData::CurrencyAmount()) + " " +
                        std::to_string(PlayerData::RewardCooldownEndDate().Ticks()) + " " +
                        std::to_string(HourlyRewardElement::RewardAmount());
    PlayerData::SetCurrencyAmount(0.0f);
    PlayerData::SetRewardCooldownEndDate(engine::DateTime::MinValue());
    Flush();
    return facts;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, amount = 0.0;
    long long endTicks = 0;
    in >> coins >> endTicks >> amount;
    EXPECT_FALSE(in.fail()) << facts;
    if (!started_) {
      started_ = true;
      return false;
    }
    const bool claimed = endTicks != engine::DateTime::MinValue().Ticks();
    EXPECT_DOUBLE_EQ(coins, claimed ? amount : 0.0)
        << (claimed ? "the end date without the coins, or the coins twice" : "coins without the end date") << ": "
        << facts;
    return claimed;
  }

 private:
  void GrantOnce() override {
    if (HourlyRewardElement* reward = Reward()) reward->OnClaimClicked();
  }

  static HourlyRewardElement* Reward() {
    auto* popups = Nav::Popup();
    auto* shop = popups != nullptr ? dynamic_cast<PremiumShopPopup*>(popups->ActivePopupView()) : nullptr;
    return shop != nullptr ? shop->GetGameObject().GetComponentInChildren<HourlyRewardElement>() : nullptr;
  }

  bool started_ = false;  // the first read only resets
};

/// A quest claim: the claimed quests' coins, and their marks in the saved daily set. Each child starts on a set of
/// two completed, unclaimed quests (7 and 11 coins) and claims them once, so the coins are 0 or 18 and both quests
/// are marked or neither.
class QuestClaimLane final : public OnceLane {
 public:
  QuestClaimLane() { GameConfig::Instance().QuestsEnabled = true; }
  ~QuestClaimLane() override { GameConfig::Instance().QuestsEnabled = false; }

  // The hub starts the quests once the game is up; the claim waits for the saved set to be current.
  void Prepare(app::HeadlessGame& game) override {
    auto current = [] {
      auto* quests = Game::Scripts::Controllers::QuestController::Instance();
      return quests != nullptr && quests->CurrenDailyQuest() && quests->CurrenDailyQuest()->Quests.size() == 2;
    };
    for (int frame = 0; frame < 600 && !current(); ++frame) game.Frame();
    ASSERT_TRUE(current()) << "the saved quests never became current";
  }

  // "<coins> <claimed quests> <coins of the claimed quests>"
  std::string Read() override {
    int claimed = 0;
    uint32_t claimedCoins = 0;
    if (const auto set = PlayerData::DailyQuest())
      for (const auto& quest : set->Quests)
        if (quest->IsClaimed) {
          ++claimed;
          claimedCoins += quest->Reward;
        }
    std::string facts = std::to_string(PlayerData::CurrencyAmount()) + " " + std::to_string(claimed) + " " +
                        std::to_string(claimedCoins);
    PlayerData::SetCurrencyAmount(0.0f);
    PlayerData::SetDailyQuest(testing_support::MakeDailyQuest(
        {testing_support::MakeQuest("ScoreGoal_Easy", Game::Scripts::Quests::Tasks::TaskType::ScoreGoal, 3, 3, 7),
         testing_support::MakeQuest("PlayMatch_Medium", Game::Scripts::Quests::Tasks::TaskType::PlayMatch, 2, 5, 11)}));
    Flush();
    return facts;
  }

  bool Check(const std::string& facts) override {
    std::istringstream in(facts);
    double coins = 0.0, claimedCoins = 0.0;
    int claimed = 0;
    in >> coins >> claimed >> claimedCoins;
    EXPECT_FALSE(in.fail()) << facts;
    if (!started_) {
      started_ = true;
      return false;
    }
    EXPECT_TRUE(claimed == 0 || claimed == 2) << "one claim marked without the other: " << facts;
    EXPECT_DOUBLE_EQ(coins, claimedCoins) << (coins > claimedCoins ? "coins without their claim" : "a claim unpaid");
    return claimed > 0;
  }

 private:
  void GrantOnce() override {
    if (auto* quests = Game::Scripts::Controllers::QuestController::Instance()) quests->ClaimRewards();
  }

  bool started_ = false;  // the first read only prepares the set
};

/// Runs the work in a child process; what it returned, once the child exited, or none when it failed.
std::optional<std::string> InChild(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(fds[0]);
    const std::string text = work();
    (void)!write(fds[1], text.data(), text.size());
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

[[noreturn]] void GrantUntilKilled(GrantLane& lane, const std::filesystem::path& folder,
                                   testing_support::ReadySignal& ready) {
  if (lane.KillsDuringStart()) ready.Notify();
  app::HeadlessGame game(OptionsFor(folder));
  for (int frame = 0; frame < lane.SettleFrames(); ++frame) game.Frame();
  lane.Prepare(game);
  ready.Notify();
  for (;;) lane.Grant(game);
}

struct LaneCase {
  const char* name;
  std::function<std::unique_ptr<GrantLane>()> make;
  int kills;
};

// The case's name, for the test's name and its failure messages.
void PrintTo(const LaneCase& lane, std::ostream* out) { *out << lane.name; }

class GrantKillTest : public ::testing::TestWithParam<LaneCase> {};

// The child grants on the lane's save until it is killed after a random delay; the save reopened by the game after
// each kill holds every grant's coins with its mark, or neither.
TEST_P(GrantKillTest, AKillAroundAGrantNeverSavesTheCoinsWithoutTheMarkNorTheMarkWithoutTheCoins) {
  // ZINTAR_GRANT_KILL_SEED replays the delays of a failed run.
  const char* replay = std::getenv("ZINTAR_GRANT_KILL_SEED");
  const unsigned seed = replay != nullptr ? static_cast<unsigned>(std::stoul(replay)) : std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::printf("grant kill seed %u\n", seed);
  std::mt19937 random(seed);
  const std::unique_ptr<GrantLane> lane = GetParam().make();
  testing_support::TempFolder folder;
  const auto read = [&] {
    return InChild([&] {
      app::HeadlessGame game(OptionsFor(folder.Path()));
      return lane->Read();
    });
  };
  // The save is made, and the lane's checks prepared, before the first kill.
  const std::optional<std::string> made = read();
  ASSERT_TRUE(made) << "the save could not be made";
  lane->Check(*made);
  ASSERT_FALSE(HasFailure());
  std::uniform_int_distribution<int> delayMicros(0, lane->KillWindowMs() * 1000);
  int granted = 0;
  // On a busy machine a short window can miss every grant; a few more kills then look for one, each checked alike.
  const int mostKills = 3 * GetParam().kills;
  int run = 0;
  for (; run < GetParam().kills || (granted == 0 && run < mostKills); ++run) {
    SCOPED_TRACE("kill " + std::to_string(run));
    std::fflush(nullptr);
    testing_support::ReadySignal ready;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) GrantUntilKilled(*lane, folder.Path(), ready);
    EXPECT_TRUE(ready.Wait(30'000)) << "the game never came up";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own, status " << status;
    const std::optional<std::string> facts = read();
    ASSERT_TRUE(facts) << "the game could not reopen the save";
    if (lane->Check(*facts)) ++granted;
    ASSERT_FALSE(HasFailure()) << *facts;
  }
  EXPECT_GT(granted, 0) << "every kill landed before a grant";
  std::printf("%s: %d of %d kills left a grant in the save\n", GetParam().name, granted, run);
}

// A lane for each grant the game makes; each kills often enough to land in every step of its grant.
INSTANTIATE_TEST_SUITE_P(
    Grants, GrantKillTest,
    ::testing::Values(LaneCase{"RewardConfirm", [] { return std::make_unique<RewardConfirmLane>(); }, 45},
                      LaneCase{"HubCoins", [] { return std::make_unique<HubCoinLane>(); }, 60},
                      LaneCase{"LootboxOpen", [] { return std::make_unique<LootboxOpenLane>(); }, 40},
                      LaneCase{"Product", [] { return std::make_unique<ProductLane>(); }, 40},
                      LaneCase{"TimedCoins", [] { return std::make_unique<TimedCoinLane>(); }, 40},
                      LaneCase{"QuestClaim", [] { return std::make_unique<QuestClaimLane>(); }, 100}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

}  // namespace
