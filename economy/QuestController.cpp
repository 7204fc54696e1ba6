/*
 * Keeps one current set of quests and takes it through draw, progress, claim, save and
 * replacement. Initialize connects the task handlers, then takes back a saved set or draws one;
 * RegisterDailyQuest makes a set current and hands its unfinished quests to the handlers, whose
 * events return through OnTaskProgessMade and OnTasksProcessed. Expiry, renewal and a stale save
 * all meet in ReplaceDailyQuest, which claims, unregisters, draws and registers in that order.
 * Listeners may replace the set during an event, so several methods work on copies.
 */
#include "economy/QuestController.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/QuestInfo.h"
#include "economy/QuestPanel.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/TimeUtility.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::DailyQuest;
using Models::GameConfig;
using Models::PlayerData;
using Models::QuestProgress;
using Qelvane::Controllers::GameBaseController;
using Quests::Tasks::QuestDifficulty;

}  // namespace

// ---- Lifetime ----

void QuestController::OnStart() {
  timerEnabled_ = true;
  subscriptions_.push_back(Views::Panels::QuestPanel::Renew().Subscribe(GetHandle(), [this] { OnRenew(); }));
  // The save handlers run whether or not the quests are on: they also keep the other changed stats.
  subscriptions_.push_back(GameBaseController::PauseStateChanged().Subscribe(GetHandle(), [this](bool paused) {
    if (paused) SaveQuestProgress();
  }));
  subscriptions_.push_back(GameBaseController::FocusStateChanged().Subscribe(GetHandle(), [this](bool hasFocus) {
    if (!hasFocus) SaveQuestProgress();
  }));
  subscriptions_.push_back(GameBaseController::ApplicationQuit().Subscribe(GetHandle(), [this] { SaveQuestProgress(); }));
}

void QuestController::OnDestroy() {
  // The subscriptions go first, so that no event reaches the controller while the handlers are
  // being disposed.
  subscriptions_.clear();
  handlerSubscriptions_.clear();
  if (taskHandlers_)
    for (auto& [type, handler] : *taskHandlers_) handler->Dispose();
  taskHandlers_.reset();
}

// The map is built once and kept until OnDestroy, so neither the returned reference nor a pointer
// from HandlerFor may be held past that.
const Quests::TaskHandlerMap& QuestController::TaskHandlers() {
  if (!taskHandlers_) {
    taskHandlers_ = Quests::TaskUtilities::CreateTaskHandlers();
    Log.Debug("Fetch " + std::to_string(taskHandlers_->size()) + " task handlers.");
  }
  return *taskHandlers_;
}

void QuestController::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Connected before the set below is registered, so that the first progress a handler reports
  // already has a listener.
  for (const auto& [type, handler] : TaskHandlers()) {
    handlerSubscriptions_.push_back(handler->TaskProgessMade().Subscribe(
        GetHandle(), [this](Models::TaskProgress& record, uint32_t previous) { OnTaskProgessMade(record, previous); }));
    handlerSubscriptions_.push_back(handler->TasksProcessed().Subscribe(GetHandle(), [this] { OnTasksProcessed(); }));
  }
  std::optional<DailyQuest> saved = PlayerData::DailyQuest();
  Log.Debug("Daily Quest is read from PlayerData");
  if (saved && !saved->IsExpired()) {
    RegisterDailyQuest(std::move(*saved));
  } else {
    Log.Debug(std::string("Daily Quest in PlayerData ") +
              (saved ? "is expired." : "does not exist or corrupted.") + " Will be replaced.");
    // An expired set is made current first, so that its completed quests are paid before it is replaced.
    if (saved) RegisterDailyQuest(std::move(*saved));
    ReplaceWithNewDay();
  }
  StartRoutine(SaveRoutine());
}

engine::Routine QuestController::SaveRoutine() {
  for (;;) {
    co_yield engine::WaitForSeconds(GameConfig::Instance().MinQuestSaveInterval);
    SaveQuestProgress();
  }
}

// ---- The set ----

std::vector<std::shared_ptr<QuestProgress>> QuestController::CurrentDailyQuestProgresses() const {
  return currentDailyQuest_ ? currentDailyQuest_->Quests : std::vector<std::shared_ptr<QuestProgress>>{};
}

// Null stands both for a quest without a task and for a task type the map lacks; callers must
// handle it.
Quests::Handlers::BaseTaskHandler* QuestController::HandlerFor(const QuestProgress& quest) {
  if (!quest.Task) return nullptr;
  const auto& handlers = TaskHandlers();
  auto found = handlers.find(quest.Task->Type);
  return found != handlers.end() ? found->second.get() : nullptr;
}

void QuestController::RegisterDailyQuest(DailyQuest dailyQuest) {
  // A set registered over another would leave the other's quests progressing in their handlers.
  UnregisterDailyQuest();
  currentDailyQuest_ = std::move(dailyQuest);
  // Taken from the clock once; OnUpdate then counts it down by frame time. A set expiring in two
  // hours starts at 7200. One already expired starts at zero or below, so the next OnUpdate with
  // the timer on replaces it.
  currentQuestTimer_ = (static_cast<engine::DateTime>(currentDailyQuest_->ExpiresOn) - engine::Time::UtcNow())
                           .TotalSeconds();
  PlayerData::SetDailyQuest(*currentDailyQuest_);
  for (const auto& quest : currentDailyQuest_->Quests) {
    if (!quest) continue;
    // A completed quest progresses no further, so it does not go back to its handler.
    if (Quests::Handlers::BaseTaskHandler* handler = HandlerFor(*quest)) {
      if (!quest->IsCompleted()) handler->AddTask(quest);
    } else {
      engine::Log::Error(quest->Id + " does not have a compatible handler. type: " +
                         (quest->Task ? Quests::Tasks::ToString(quest->Task->Type) : std::string("None")) +
                         " reflectionType: " + (quest->Task ? quest->Task->ClassName() : std::string("None")));
    }
    Log.Debug("New Quest: " + quest->ToString());
  }
}

void QuestController::UnregisterDailyQuest() {
  if (!currentDailyQuest_) return;
  // Moving the value out leaves the optional engaged, hence the reset. Both come before the
  // handlers are called, so a nested call finds no current set and returns at once.
  const DailyQuest leaving = std::move(*currentDailyQuest_);
  currentDailyQuest_.reset();
  Log.Debug("Unregistered current daily quest");
  for (const auto& quest : leaving.Quests) {
    if (!quest) continue;
    if (Quests::Handlers::BaseTaskHandler* handler = HandlerFor(*quest)) {
      handler->RemoveTask(*quest);
    } else {
      engine::Log::Error(quest->Id + " does not have a compatible handler.");
    }
  }
}

void QuestController::ReplaceDailyQuest(int questCount, engine::DateTime expires) {
  if (currentDailyQuest_) {
    // Claiming walks the current set, so it must come before the set is unregistered.
    ClaimRewards();
    UnregisterDailyQuest();
  }
  Log.Debug("Adding " + std::to_string(questCount) + " new quests.");
  const GameConfig& config = GameConfig::Instance();
  std::vector<std::shared_ptr<QuestProgress>> quests;
  std::set<uint8_t> usedCategories;
  for (int i = 0; i < questCount; ++i) {
    // Slot i is cast straight to a difficulty. A slot beyond the three that GetCollection knows
    // gets an empty collection, so it is logged and skipped below.
    const QuestDifficulty difficulty = config.EasyQuests ? QuestDifficulty::Easy : static_cast<QuestDifficulty>(i);
    std::shared_ptr<QuestProgress> quest = GetRandomQuest(difficulty);
    // Drawing until a free category comes up picks uniformly among the quests of free categories; drawing among
    // those directly also ends when the catalogue has none left for the slot.
    if (quest && usedCategories.contains(quest->Task->TaskCategory)) {
      // Say the collection has one quest each of categories 1, 2 and 3, and 1 is taken. Category 2
      // comes up at once with chance 1/3, and gains half of the 1/3 in which 1 was drawn: 1/2 in
      // all, the same as category 3.
      std::vector<std::shared_ptr<const Quests::BaseQuestInfo>> free;
      if (QuestCollection)
        for (const auto& info : QuestCollection->GetCollection(difficulty))
          if (info && !usedCategories.contains(info->TaskCategory)) free.push_back(info);
      quest = free.empty() ? nullptr
                           : Quests::TaskUtilities::CreateQuestProgress(
                                 *Helpers::CollectionUtility::GetRandomElement(free));
    }
    if (!quest) {
      engine::Log::Error("The quest catalogue has no quest of difficulty " +
                         std::to_string(static_cast<int>(difficulty)) +
                         " outside the categories already drawn; the set has one quest less.");
      continue;
    }
    Log.Debug("Add " + Quests::Tasks::ToString(quest->Task->Type) + " quest.");
    usedCategories.insert(quest->Task->TaskCategory);
    // Applied only once the quest has its place in the set, so a draw rejected for its category
    // never gets here.
    quest->Task->ApplySideEffects();
    quests.push_back(std::move(quest));
  }
  RegisterDailyQuest(DailyQuest(std::move(quests), expires, false));
}

std::shared_ptr<QuestProgress> QuestController::GetRandomQuest(QuestDifficulty difficulty) {
  if (!QuestCollection) return nullptr;
  const auto& collection = QuestCollection->GetCollection(difficulty);
  if (collection.empty()) return nullptr;
  const std::shared_ptr<const Quests::BaseQuestInfo> info = Helpers::CollectionUtility::GetRandomElement(collection);
  if (!info) return nullptr;
  Log.Debug("Creating random quest. " + info->DescriptionKey + ", " + Quests::Tasks::ToString(info->TaskType()));
  return Quests::TaskUtilities::CreateQuestProgress(*info);
}

void QuestController::ReplaceWithNewDay() {
  ReplaceDailyQuest(GameConfig::Instance().DailyQuestCount, Helpers::TimeUtility::OffsetFromNow(1, 0, 0, 0));
}

void QuestController::OnUpdate() {
  if (!timerEnabled_ || !currentDailyQuest_) return;
  // Unscaled time keeps the countdown running when the game's time scale is slowed or zero. While
  // the timer is off the value stands still.
  currentQuestTimer_ -= engine::Time::UnscaledDeltaTime();
  if (currentQuestTimer_ > 0.0) return;
  Log.Debug("Daily Quest expired");
  ReplaceWithNewDay();
  // Raised last, when the new set is current and its countdown has started, so that a listener
  // such as QuestPanel builds its rows from the new quests.
  dailyQuestExpired_.Raise();
}

void QuestController::OnRenew() {
  ReplaceWithNewDay();
  if (currentDailyQuest_) {
    const DailyQuest renewed = *currentDailyQuest_;
    dailyQuestRefreshed_.Raise(renewed);
  }
}

// ---- Progress ----

void QuestController::OnTaskProgessMade(Models::TaskProgress& record, uint32_t previous) {
  // Only quest records are ever handed to the handlers.
  const auto& quest = static_cast<const QuestProgress&>(record);
  // Progress is announced before completion. A completed quest stays with its handler until
  // OnTasksProcessed takes it out at the end of the pass.
  taskProgressMade_.Raise(quest, previous);
  if (quest.IsCompleted()) questCompleted_.Raise(quest);
}

void QuestController::OnTasksProcessed() {
  if (!currentDailyQuest_) return;
  // The copy holds shared pointers, so it shows the live progress yet stays intact if a listener
  // replaces the set.
  const DailyQuest set = *currentDailyQuest_;
  for (const auto& quest : set.Quests) {
    if (!quest || !quest->IsCompleted()) continue;
    if (Quests::Handlers::BaseTaskHandler* handler = HandlerFor(*quest)) handler->RemoveTask(*quest);
  }
  // No flag records this raise, so a later pass that ends with the same completed set raises it
  // again.
  if (set.IsCompleted()) dailyQuestCompleted_.Raise(set);
  // With an interval of 30 seconds, a pass 12 seconds after the last save writes nothing and one
  // after 31 seconds does.
  if ((engine::Time::UtcNow() - lastSavedTime_).TotalSeconds() > GameConfig::Instance().MinQuestSaveInterval)
    SaveQuestProgress();
}

// ---- Claims and saving ----

void QuestController::ClaimRewards() {
  if (!currentDailyQuest_) return;
  GameController* hub = GameController::Instance();
  Qelvane::Plugins::QelStats::SaveBatch save;
  // A listener may replace the set while it hears of a claim: the walk re-reads it each step.
  for (size_t i = 0; currentDailyQuest_ && i < currentDailyQuest_->Quests.size(); ++i) {
    // A pointer of its own keeps the quest alive through the raise below, even when a listener
    // drops the set.
    const std::shared_ptr<QuestProgress> quest = currentDailyQuest_->Quests[i];
    if (!quest || !quest->IsCompleted() || quest->IsClaimed) continue;
    // Marked and written before the coins move, so that every save from here on holds both or neither.
    quest->IsClaimed = true;
    PlayerData::SetDailyQuest(*currentDailyQuest_);
    if (hub != nullptr) hub->AddCoin(static_cast<float>(quest->Reward));
    Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
    // IsClaimed is already set here, so a listener that calls ClaimRewards again skips this quest.
    questClaimed_.Raise(*quest);
  }
}

void QuestController::SaveQuestProgress() {
  // The set goes to PlayerData before SaveNow, so that the write includes the progress made since
  // the last one.
  if (currentDailyQuest_) PlayerData::SetDailyQuest(*currentDailyQuest_);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  lastSavedTime_ = engine::Time::UtcNow();
}

}  // namespace Game::Scripts::Controllers
