/*
 * Checks how a schema of stats is loaded from a preference store, changed through static calls and
 * saved back. Each PlayerStats test builds a GameRun, may put entries in the store first, calls
 * Load, and then drives simulated frames, a pause or a quit to make saves happen. What the static
 * calls return and what the store holds are asserted separately, since the two differ between a
 * change and the next save. The restart test uses a SQLite store in a temporary folder, so that a
 * second run can read what the first one left.
 */
#include "framework/stats/PlayerStats.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "core/GameBaseController.h"
#include "engine/base/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/TempStats.h"
#include "framework/stats/ValueStats.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using engine::PrefType;
using Qelvane::Plugins::QelStats::PlayerStats;
using Qelvane::Plugins::QelStats::StatMap;
using Qelvane::Plugins::QelStats::TempStats;
using Qelvane::Plugins::Utility::ObservableList;
namespace Models = Qelvane::Plugins::QelStats::Models;

// A root that only turns the platform's lifecycle into the root events, without the application's bring-up.
class Root : public Qelvane::Controllers::GameBaseController {
 protected:
  void OnCreate() override {}
  void OnStart() override {}
};

// Bounds come first and the default last, so Coins runs from 0 to 1,000,000 and starts at 100. The
// tests compare against these exact defaults, so changing one here means changing the expectations
// too.
StatMap MakeSchema() {
  StatMap stats;
  stats.emplace("Coins", std::make_unique<Models::IntStat>(0, 1'000'000, 100));
  stats.emplace("Volume", std::make_unique<Models::FloatStat>(0.0f, 1.0f, 0.8f));
  stats.emplace("Name", std::make_unique<Models::StringStat>("Player"));
  // A bare array is accepted as a default, but the text saved for it is the wrapped form,
  // {"_list":[0]}.
  stats.emplace("Owned", std::make_unique<Models::ListStat<int>>("[0]"));
  stats.emplace("Sound", std::make_unique<Models::BoolStat>(true));
  stats.emplace("Score", std::make_unique<Models::LongStat>(0, std::numeric_limits<int64_t>::max(), 0));
  stats.emplace("LastLogin", std::make_unique<Models::DateStat>());
  return stats;
}

/// One run of the game over a save: an engine, the installed save, the root and the schema's stats.
struct GameRun {
  explicit GameRun(std::unique_ptr<engine::PreferenceStore> store) : prefs(sim.engine, std::move(store)) {
    engine::GameObject::Create("Root")->AddComponent<Root>();
  }
  // Kept apart from the constructor so that a test can put entries in the store before they are
  // read.
  void Load() { PlayerStats::Initialize(stats); }

  // The order of these members matters: prefs is constructed from sim.engine, so sim has to come
  // first and be destroyed last.
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs;
  // The map still holds its stats after Load, which lets a test look at a dirty flag directly.
  StatMap stats = MakeSchema();
};

class PlayerStatsTest : public ::testing::Test {
 protected:
  PlayerStatsTest() {
    auto owned = std::make_unique<engine::MemoryPreferenceStore>();
    // The raw pointer is taken before the move, because the run then owns the store. It is valid
    // only as long as run is.
    store = owned.get();
    run = std::make_unique<GameRun>(std::move(owned));
  }

  // Declared ahead of run, so it exists before the constructor body builds the run and outlives
  // it.
  testing_support::LogRecorder recorder;
  engine::MemoryPreferenceStore* store = nullptr;
  std::unique_ptr<GameRun> run;
};

TEST_F(PlayerStatsTest, AFirstStartOnAnEmptyStoreWritesEveryDefaultAndLeavesNothingDirty) {
  run->Load();
  EXPECT_EQ(store->GetInt("Coins"), 100);
  EXPECT_EQ(store->GetFloat("Volume"), 0.8f);
  EXPECT_EQ(store->GetString("Name"), "Player");
  EXPECT_EQ(store->GetString("Owned"), R"({"_list":[0]})");
  EXPECT_EQ(store->GetBool("Sound"), true);
  EXPECT_EQ(store->TypeOf("Score"), PrefType::Long);
  EXPECT_EQ(store->TypeOf("LastLogin"), PrefType::Long);
  // The -1 differs from the expected 0, so the 0 seen here is the stored one.
  EXPECT_EQ(store->GetLong("LastLogin", -1), 0);
  for (const auto& [key, stat] : run->stats) EXPECT_FALSE(stat->IsDirty()) << key;
  // The values above can already be read before this frame; the flush is counted once the frame
  // has ended.
  run->sim.StepFrames(1);
  EXPECT_EQ(store->FlushCount(), 1) << "the defaults reach the disk at the end of the frame";
}

TEST_F(PlayerStatsTest, ChangesReachTheStoreAtTheNextAutosaveTogether) {
  run->Load();
  run->sim.StepFrames(1);  // the autosave's first pass
  // Loading has flushed already, so later counts are compared with this one and not with zero.
  const int flushes = store->FlushCount();
  run->sim.StepSeconds(1.0);
  PlayerStats::Set("Coins", 5);
  run->sim.StepSeconds(1.0);
  PlayerStats::Set("Coins", 6);
  // 1 + 1 + 12.5 makes 14.5 s since the first pass, just short of the 15 s interval. The further
  // second below takes it to 15.5 s and past the autosave.
  run->sim.StepSeconds(12.5);
  EXPECT_EQ(store->GetInt("Coins"), 100) << "nothing is written between autosaves";
  EXPECT_EQ(store->FlushCount(), flushes);
  run->sim.StepSeconds(1.0);
  EXPECT_EQ(store->GetInt("Coins"), 6);
  EXPECT_EQ(store->FlushCount(), flushes + 1) << "two changes within 15 s make one write";
  EXPECT_FALSE(run->stats.at("Coins")->IsDirty());
}

TEST_F(PlayerStatsTest, APauseSavesAtOnceAndAResumeDoesNot) {
  run->Load();
  run->sim.StepFrames(1);
  PlayerStats::Set("Coins", 7);
  run->sim.engine.DispatchPause(true);
  EXPECT_EQ(store->GetInt("Coins"), 7);
  EXPECT_FALSE(store->HasPendingChanges()) << "the pause dispatch ends with the flush";
  // This change is left unsaved on purpose: the store still shows 7 after the resume, and the quit
  // is what writes the 8.
  PlayerStats::Set("Coins", 8);
  run->sim.engine.DispatchPause(false);
  EXPECT_EQ(store->GetInt("Coins"), 7);
  run->sim.engine.DispatchQuit();
  EXPECT_EQ(store->GetInt("Coins"), 8);
}

TEST_F(PlayerStatsTest, SettingTheCurrentValueWritesNothing) {
  run->Load();
  run->sim.StepFrames(1);
  const int flushes = store->FlushCount();
  // Both values equal the defaults that Load left in place, so no stat turns dirty and the pause
  // has nothing to flush.
  PlayerStats::Set("Coins", 100);
  PlayerStats::Set("Name", std::string("Player"));
  run->sim.engine.DispatchPause(true);
  EXPECT_EQ(store->FlushCount(), flushes);
}

TEST_F(PlayerStatsTest, AStoredNumberOutsideItsBoundsLoadsUnchangedAndTheNextWriteClamps) {
  store->SetInt("Coins", 5'000'000);
  run->Load();
  // Loading does not clamp: 5,000,000 is kept although the maximum is 1,000,000. Only the Set
  // below applies the bounds, turning 2,000,000 into 1,000,000.
  EXPECT_EQ(PlayerStats::Get<int>("Coins"), 5'000'000);
  PlayerStats::Set("Coins", 2'000'000);
  EXPECT_EQ(PlayerStats::Get<int>("Coins"), 1'000'000);
}

TEST_F(PlayerStatsTest, AnEntryOfTheWrongKindFallsBackToTheDefaultAndStaysUntilSaved) {
  // Two different ways to be unreadable: an entry of another type, and an entry of the right type
  // whose content is no bool.
  store->SetString("Coins", "lots");
  store->SetUnreadableForTest("Sound", PrefType::Bool, "maybe");
  store->SetString("Name", "Ada");
  run->Load();
  EXPECT_EQ(PlayerStats::Get<int>("Coins"), 100);
  EXPECT_EQ(PlayerStats::Get<bool>("Sound"), true);
  EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "Ada") << "the other stats still load";
  EXPECT_EQ(store->GetString("Coins"), "lots") << "left alone until the stat is next saved";
  EXPECT_TRUE(recorder.Contains(LogType::Error, "PlayerStats: the entry under Coins could not be read"));
  // 3 differs from the default of 100, so the stat turns dirty and the save replaces the string
  // entry with an int one.
  PlayerStats::Set("Coins", 3);
  run->sim.engine.DispatchPause(true);
  EXPECT_EQ(store->TypeOf("Coins"), PrefType::Int);
  EXPECT_EQ(store->GetInt("Coins"), 3);
}

TEST_F(PlayerStatsTest, AStoredListThatDoesNotReadKeepsItsDefaultAndTheStartGoesOn) {
  // The text breaks off after its first item, so it is not complete JSON.
  store->SetString("Owned", R"({"_list":[1,)");
  store->SetInt("Coins", 42);
  run->Load();
  EXPECT_EQ(PlayerStats::Get<ObservableList<int>&>("Owned").Items(), std::vector<int>{0});
  EXPECT_EQ(PlayerStats::Get<int>("Coins"), 42);
  EXPECT_EQ(store->GetString("Owned"), R"({"_list":[1,)");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "A stored list does not read as a list"));
}

TEST_F(PlayerStatsTest, AStoredListIsReadUnchangedAndItsChangesAreSaved) {
  store->SetString("Owned", R"({"_list":[3,4]})");
  run->Load();
  ObservableList<int>& owned = PlayerStats::Get<ObservableList<int>&>("Owned");
  EXPECT_EQ(owned.Items(), (std::vector<int>{3, 4}));
  // No Set is needed: a change to the live list marks its stat dirty, and the pause then saves it.
  owned.Add(9);
  run->sim.engine.DispatchPause(true);
  EXPECT_EQ(store->GetString("Owned"), R"({"_list":[3,4,9]})");
}

TEST_F(PlayerStatsTest, APackedBinaryDateLoadsAsTheDateItEncodes) {
  const DateTime utc(2026, 12, 27, 10, 0, 0, 0, DateTimeKind::Utc);
  // The entry holds the packed form of the date, and loading has to come out at the same ticks.
  store->SetLong("LastLogin", utc.ToBinary());
  run->Load();
  EXPECT_EQ(PlayerStats::Get<DateTime>("LastLogin").Ticks(), utc.Ticks());
}

TEST_F(PlayerStatsTest, AMissingKeyOrAWrongTypeIsLoggedAndPassedOn) {
  // The flag is static and would carry over into other tests, so the last line turns it off again.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  run->Load();
  EXPECT_THROW(PlayerStats::Get<int>("Gems"), std::out_of_range);
  EXPECT_THROW(PlayerStats::Set("Coins", std::string("x")), Models::InvalidCastError);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[PlayerStats] : Gems does NOT exist in DefaultPlayerStats."));
  // The same wording is logged for a key that exists but holds another type, so the message alone
  // does not tell the two apart.
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[PlayerStats] : Coins does NOT exist in DefaultPlayerStats."));
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
}

TEST(TempStatsTest, RunOnlyStatsAreNeverStoredAndTheirFailuresArePassedOn) {
  testing_support::LogRecorder recorder;
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  // No engine or store is set up here; the stats live in this map alone.
  StatMap session;
  session.emplace("MatchesThisSession", std::make_unique<Models::IntStat>(0, 100, 0));
  TempStats::Initialize(session);
  TempStats::Set("MatchesThisSession", 2);
  EXPECT_EQ(TempStats::Get<int>("MatchesThisSession"), 2);
  EXPECT_THROW(TempStats::Get<int>("Missing"), std::out_of_range);
  // This has to come before the failing Set, which does write to the log.
  EXPECT_TRUE(recorder.Entries().empty()) << "a failed read says nothing";
  EXPECT_THROW(TempStats::Set("Missing", 1), std::out_of_range);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[TempStats] : Missing does NOT exist in DefaultPlayerStats."));
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
}

TEST(PlayerStatsRestartTest, ARestartReadsEveryKindBack) {
  testing_support::TempFolder folder;
  const DateTime login(2026, 12, 27, 15, 17, 59, 0, DateTimeKind::Utc);
  {
    // The inner scope destroys the first run before the second opens a store on the same folder,
    // so nothing can be carried over in memory.
    GameRun first(engine::SqlitePreferenceStore::Open(folder.Path()));
    first.Load();
    PlayerStats::Set("Coins", 1234);
    PlayerStats::Set("Volume", 0.25f);
    PlayerStats::Set("Name", std::string("Ada"));
    PlayerStats::Get<ObservableList<int>&>("Owned").Add(7);
    PlayerStats::Set("Sound", false);
    // 9,000,000,000 does not fit in 32 bits, so a narrowing anywhere on the way would show. The
    // type is spelled out because a long long literal need not deduce to int64_t.
    PlayerStats::Set<int64_t>("Score", 9'000'000'000LL);
    PlayerStats::Set("LastLogin", login);
    first.sim.StepFrames(2);
    first.sim.engine.DispatchQuit();
  }
  GameRun second(engine::SqlitePreferenceStore::Open(folder.Path()));
  second.Load();
  EXPECT_EQ(PlayerStats::Get<int>("Coins"), 1234);
  EXPECT_EQ(PlayerStats::Get<float>("Volume"), 0.25f);
  EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "Ada");
  EXPECT_EQ(PlayerStats::Get<ObservableList<int>&>("Owned").Items(), (std::vector<int>{0, 7}));
  EXPECT_EQ(PlayerStats::Get<bool>("Sound"), false);
  EXPECT_EQ(PlayerStats::Get<int64_t>("Score"), 9'000'000'000LL);
  EXPECT_EQ(PlayerStats::Get<DateTime>("LastLogin").Ticks(), login.Ticks());
  // Reading stored values back must not count as a change, or each start would write everything
  // again.
  for (const auto& [key, stat] : second.stats) EXPECT_FALSE(stat->IsDirty()) << key;
}

}  // namespace
