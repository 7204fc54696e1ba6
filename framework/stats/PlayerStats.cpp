/*
 * Keeps a map of typed stats in step with the preference store. Initialize holds the caller's map
 * by pointer, then loads each stored entry or writes the default, hooks pause and quit and starts
 * the autosave. After that Get and Set work in memory, and SaveDirtyStats carries the stats marked
 * dirty to the store. The type a stat reports picks the store call in both directions, so a new
 * kind of stat needs a branch in PopulateFromPlayerPrefs and in SaveToPlayerPrefs.
 */
#include "framework/stats/PlayerStats.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/GameBaseController.h"
#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/stats/ValueStats.h"

namespace Qelvane::Plugins::QelStats {
namespace {

using Models::BaseStat;
using Models::InvalidCastError;
using QelLog::DebugLevels;

// Each element type gives its list a different type_info, so no single typeid comparison covers
// them all; the test looks for the class name inside the type's name instead.
bool IsListLike(const std::type_info& type) {
  const char* name = type.name();
  return std::strstr(name, "ObservableList") != nullptr || std::strstr(name, "ObservableDict") != nullptr ||
         std::strstr(name, "IObservableModel") != nullptr;
}

/// The type's short name as the stat messages spell it.
std::string TypeLabel(const std::type_info& type) {
  if (type == typeid(int32_t)) return "Int32";
  if (type == typeid(float)) return "Single";
  if (type == typeid(std::string)) return "String";
  if (type == typeid(bool)) return "Boolean";
  if (type == typeid(int64_t)) return "Int64";
  if (type == typeid(engine::DateTime)) return "DateTime";
  if (IsListLike(type)) return "ObservableList`1";
  return type.name();
}

std::optional<std::string> FormatDate(const std::string& statKey, int64_t ticks) {
  if (engine::DateTime::IsValidTicks(ticks)) return engine::DateTime(ticks).ToString("G");
  PlayerStats::Log.Warning(statKey + " can not be represented as string with current language info. Culture: " +
                           engine::Culture::Device().Name());
  return std::nullopt;
}

/// The value as the load and save messages show it.
std::optional<std::string> DescribeValue(const std::string& statKey, BaseStat& stat) {
  if (auto* s = dynamic_cast<Models::IntStat*>(&stat)) return std::to_string(s->Current);
  if (auto* s = dynamic_cast<Models::FloatStat*>(&stat))
    return engine::NumberFormat::FormatFloat(s->Current, engine::Culture::Device());
  if (auto* s = dynamic_cast<Models::BoolStat*>(&stat)) return std::string(s->Current ? "True" : "False");
  if (auto* s = dynamic_cast<Models::LongStat*>(&stat)) return std::to_string(s->Current);
  if (auto* s = dynamic_cast<Models::DateStat*>(&stat)) return FormatDate(statKey, s->Current);
  // List stats derive from StringStat, so they land here and show their JSON text. An unknown kind
  // gives an empty string, which is still logged, while nullopt from FormatDate suppresses the
  // message.
  if (auto* s = dynamic_cast<Models::StringStat*>(&stat)) return engine::Log::Excerpt(s->Current);
  return std::string();
}

bool DebugPasses() { return QelLog::QelLog::IsDebugModeOn && PlayerStats::Log.DebugLevel <= DebugLevels::Debug; }

engine::PreferenceStore& Store() { return engine::PlayerPrefs::Store(); }

/// Date entries are plain ticks; an older save may hold the packed binary form instead.
std::optional<int64_t> ReadDateTicks(const std::string& statKey, int64_t stored) {
  // Valid ticks win: only a value outside the tick range is tried as the packed form, and one that
  // fails there too gives nullopt, so the default is kept.
  if (engine::DateTime::IsValidTicks(stored)) return stored;
  PlayerStats::Log.Debug("Incoming value was saved as Binary");
  try {
    return engine::DateTime::FromBinary(stored).Ticks();
  } catch (const std::out_of_range&) {
    engine::Log::Error("PlayerStats: the date stored under " + statKey + " (" + std::to_string(stored) +
                       ") is no valid date; keeping its default for this run.");
    return std::nullopt;
  }
}

// Only logs. The callers return without replacing the stat or setting its dirty flag, so the
// autosave does not overwrite the unread entry with the default.
void KeepDefault(const std::string& statKey) {
  engine::Log::Error("PlayerStats: the entry under " + statKey +
                     " could not be read; keeping its default for this run. The entry stays as it is until the "
                     "stat is next saved.");
}

}  // namespace

void PlayerStats::Initialize(StatMap& stats) {
  stats_ = &stats;
  std::vector<std::string> keys;
  keys.reserve(stats.size());
  for (const auto& entry : stats) keys.push_back(entry.first);
  for (const std::string& key : keys) {
    if (Store().HasKey(key)) {
      PopulateFromPlayerPrefs(key);
    } else {
      // Once the default is stored, later starts take the branch above, so a changed default in
      // the schema no longer reaches a player who has this entry.
      SaveToPlayerPrefs(key, FindStat(stats_, key).GetStatType());
    }
  }
  // One subscription each, also when a new engine in the same process loads the stats again.
  Controllers::GameBaseController::PauseStateChanged().Unsubscribe(&PlayerStats::OnPauseStateChanged);
  Controllers::GameBaseController::ApplicationQuit().Unsubscribe(&PlayerStats::OnAppQuit);
  Controllers::GameBaseController::PauseStateChanged().Subscribe(&PlayerStats::OnPauseStateChanged);
  Controllers::GameBaseController::ApplicationQuit().Subscribe(&PlayerStats::OnAppQuit);
  QelCoroutine::CoroutineController::StartCoroutine(SavePlayerStatsCoroutine(kAutosaveSeconds));
}

void PlayerStats::LogMissing(const std::string& statKey) { Log.Error(statKey + " does NOT exist in DefaultPlayerStats."); }

void PlayerStats::PopulateFromPlayerPrefs(const std::string& statKey) {
  Log.Debug("Populating " + statKey);
  std::unique_ptr<BaseStat>& slot = stats_->at(statKey);
  const std::type_info& type = slot->GetStatType();
  engine::PreferenceStore& store = Store();
  bool longForm = false;
  std::unique_ptr<BaseStat> loaded;
  if (type == typeid(int32_t)) {
    // Bounds come from the schema's stat and only the value from the store. The constructor does
    // not clamp: with Max 10, a stored 25 loads as 25 and stays so until the next write brings it
    // within bounds.
    auto* old = static_cast<Models::IntStat*>(slot.get());
    if (auto value = store.TryGetInt(statKey)) loaded = std::make_unique<Models::IntStat>(old->Min, old->Max, *value);
  } else if (type == typeid(float)) {
    auto* old = static_cast<Models::FloatStat*>(slot.get());
    if (auto value = store.TryGetFloat(statKey)) loaded = std::make_unique<Models::FloatStat>(old->Min, old->Max, *value);
  } else if (type == typeid(std::string)) {
    if (auto value = store.TryGetString(statKey)) loaded = std::make_unique<Models::StringStat>(*value);
  } else if (IsListLike(type)) {
    // A list stat is rebuilt inside its existing object; the cast to StringStat reaches the
    // virtual Reconstruct without knowing the element type.
    auto* list = dynamic_cast<Models::StringStat*>(slot.get());
    auto value = store.TryGetString(statKey);
    if (list == nullptr || !value) {
      KeepDefault(statKey);
      return;
    }
    if (!list->Reconstruct(*value)) return;  // refused and logged by the stat: it keeps its default
  } else if (type == typeid(bool)) {
    if (auto value = store.TryGetBool(statKey)) loaded = std::make_unique<Models::BoolStat>(*value);
  } else if (type == typeid(int64_t)) {
    longForm = true;
    auto* old = static_cast<Models::LongStat*>(slot.get());
    if (auto value = store.TryGetLong(statKey)) loaded = std::make_unique<Models::LongStat>(old->Min, old->Max, *value);
  } else if (type == typeid(engine::DateTime)) {
    longForm = true;
    if (auto stored = store.TryGetLong(statKey))
      if (auto ticks = ReadDateTicks(statKey, *stored)) loaded = std::make_unique<Models::DateStat>(*ticks);
  } else {
    throw InvalidCastError("Wrong Type " + TypeLabel(type) + " in default player data dictionary ");
  }
  if (!IsListLike(type)) {
    if (!loaded) {
      KeepDefault(statKey);
      return;
    }
    // Destroys the schema's stat along with its Changed event, so references and listeners must be
    // taken after loading. The new object starts clean and is not saved again until it is marked
    // dirty.
    slot = std::move(loaded);
  }
  if (DebugPasses()) {
    if (auto value = DescribeValue(statKey, *slot))
      Log.Debug("Value " + *value + " with " + (longForm ? "key " : "Key ") + statKey + " Loaded",
                "PopulateFromPlayerPrefs");
  }
}

void PlayerStats::SaveToPlayerPrefs(const std::string& statKey, const std::type_info& type) {
  engine::PreferenceStore& store = Store();
  // The integer, float, text and flag branches read through Get, so a type other than the stat's
  // own throws InvalidCastError before the store is written.
  if (type == typeid(int32_t)) {
    store.SetInt(statKey, Get<int32_t>(statKey));
  } else if (type == typeid(float)) {
    store.SetFloat(statKey, Get<float>(statKey));
  } else if (type == typeid(std::string)) {
    store.SetString(statKey, Get<std::string>(statKey));
  } else if (type == typeid(bool)) {
    store.SetBool(statKey, Get<bool>(statKey));
  } else if (type == typeid(int64_t)) {
    store.SetLong(statKey, Get<int64_t>(statKey));
  } else if (IsListLike(type)) {
    // Current already holds the JSON text in its stored form, so no element type is needed; lists
    // return before the debug message.
    if (auto* list = dynamic_cast<Models::StringStat*>(&FindStat(stats_, statKey)))
      store.SetString(statKey, list->Current);
    return;
  } else if (FindStat(stats_, statKey).GetStatType() == typeid(engine::DateTime)) {
    store.SetLong(statKey, Get<engine::DateTime>(statKey).Ticks());
  } else {
    throw InvalidCastError();
  }
  if (DebugPasses()) {
    if (auto value = DescribeValue(statKey, FindStat(stats_, statKey)))
      Log.Debug("Value " + *value + " with Key " + statKey + " Saved", "SaveToPlayerPrefs");
  }
}

void PlayerStats::SaveDirtyStats() {
  if (stats_ == nullptr) return;
  for (auto& [key, stat] : *stats_) {
    if (!stat->IsDirty()) continue;
    SaveToPlayerPrefs(key, stat->GetStatType());
    // Cleared only after the write: if SaveToPlayerPrefs throws, the stat stays dirty for a later
    // save. The exception also ends the loop, so dirty stats further on keep their flag too.
    stat->SetIsDirty(false);
    if (DebugPasses()) Log.Debug(" " + key + " stat saved as " + TypeLabel(stat->GetStatType()), "SaveTimerCoroutine");
  }
}

void PlayerStats::SaveNow() {
  SaveDirtyStats();
  // Has to follow the writes above, so that the flush covers them.
  engine::PlayerPrefs::Store().Flush();
}

engine::Routine PlayerStats::SavePlayerStatsCoroutine(int waitTime) {
  for (;;) {
    // Saving comes before the wait, so the first pass writes whatever is already dirty and later
    // passes follow at intervals of waitTime seconds.
    SaveDirtyStats();
    co_yield engine::WaitForSecondsRealtime(static_cast<float>(waitTime));
  }
}

void PlayerStats::OnPauseStateChanged(bool isPaused) {
  if (isPaused) SaveDirtyStats();
}

void PlayerStats::OnAppQuit() { SaveDirtyStats(); }

}  // namespace Qelvane::Plugins::QelStats
