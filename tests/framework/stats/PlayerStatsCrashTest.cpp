/*
 * Kills a running game at random moments and checks that the preference file then holds the values
 * of one complete frame. Each of 20 runs forks a child that opens the same folder, goes on from
 * the saved generation and updates the stats in each frame; the parent waits for a signal that
 * play has begun, sleeps briefly, kills the child and reads the database directly through SQLite.
 * The stats derive from the generation number, so a save that mixed two frames would show as a
 * mismatch.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "core/GameBaseController.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/ValueStats.h"
#include "tests/support/ReadySignal.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using Qelvane::Plugins::QelStats::PlayerStats;
using Qelvane::Plugins::QelStats::StatMap;
using Qelvane::Plugins::Utility::ObservableList;
namespace Models = Qelvane::Plugins::QelStats::Models;

// A root that only turns the platform's lifecycle into the root events, without the application's bring-up.
class Root : public Qelvane::Controllers::GameBaseController {
 protected:
  void OnCreate() override {}
  void OnStart() override {}
};

constexpr int64_t kMaxGeneration = 1'000'000'000;

// Every stat of one generation holds a value derived from it, so a mix of generations shows.
std::string NameOf(int64_t generation) { return "player " + std::to_string(generation); }

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, testing_support::ReadySignal& ready) {
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs(sim.engine, engine::SqlitePreferenceStore::Open(folder));
  engine::GameObject::Create("Root")->AddComponent<Root>();
  StatMap stats;
  stats.emplace("Generation", std::make_unique<Models::LongStat>(0, kMaxGeneration, 0));
  stats.emplace("Coins", std::make_unique<Models::IntStat>(0, 1'000'000'000, 0));
  stats.emplace("Volume", std::make_unique<Models::FloatStat>(0.0f, 1e9f, 0.0f));
  stats.emplace("Name", std::make_unique<Models::StringStat>(""));
  stats.emplace("Owned", std::make_unique<Models::ListStat<int>>(""));
  stats.emplace("Even", std::make_unique<Models::BoolStat>(false));
  PlayerStats::Initialize(stats);
  // Goes on from what the last run saved, so the number and the Owned list keep growing across
  // kills. A save of one without the other would leave the list with a gap or a repeat that no
  // later run could mend.
  for (int64_t generation = PlayerStats::Get<int64_t>("Generation") + 1;; ++generation) {
    PlayerStats::Set<int64_t>("Generation", generation);
    PlayerStats::Set("Coins", static_cast<int>(generation * 3));
    PlayerStats::Set("Volume", static_cast<float>(generation));
    PlayerStats::Set("Name", NameOf(generation));
    PlayerStats::Get<ObservableList<int>&>("Owned").Add(static_cast<int>(generation));
    PlayerStats::Set("Even", generation % 2 == 0);
    PlayerStats::SaveDirtyStats();
    sim.StepFrames(1);
    // Comes after a save and a full frame, so the parent's delay starts when play is under way.
    ready.Notify();
  }
}

struct Snapshot {
  std::string integrity;
  int64_t generation = 0;
  int64_t coins = 0;
  double volume = 0;
  std::string name;
  std::string owned;
  int64_t even = 0;
};

Snapshot Read(const std::filesystem::path& file) {
  Snapshot snapshot;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  // A sound database answers with the single row ok; if nothing can be read, integrity stays empty
  // and the caller's check fails.
  if (sqlite3_step(statement) == SQLITE_ROW)
    snapshot.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const unsigned char* text = sqlite3_column_text(statement, 1);
    if (key == "Generation") snapshot.generation = sqlite3_column_int64(statement, 1);
    if (key == "Coins") snapshot.coins = sqlite3_column_int64(statement, 1);
    if (key == "Volume") snapshot.volume = sqlite3_column_double(statement, 1);
    if (key == "Name" && text != nullptr) snapshot.name = reinterpret_cast<const char*>(text);
    if (key == "Owned" && text != nullptr) snapshot.owned = reinterpret_cast<const char*>(text);
    if (key == "Even") snapshot.even = sqlite3_column_int64(statement, 1);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return snapshot;
}

std::string OwnedUpTo(int64_t generation) {
  std::string text = "{\"_list\":[";
  // For 3 this builds {"_list":[1,2,3]}, the text the Owned stat is expected to store.
  for (int64_t g = 1; g <= generation; ++g) text += (g > 1 ? "," : "") + std::to_string(g);
  return text + "]}";
}

TEST(PlayerStatsCrashTest, AKilledGameLeavesTheSaveOfOneWholeFrame) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.sqlite3";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(2'000, 30'000);
  int64_t last = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // The child gets a copy of the unwritten output buffers, which could otherwise be printed
    // twice.
    std::fflush(nullptr);
    testing_support::ReadySignal ready;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // Does not return, so the child never reaches the checks below.
    if (pid == 0) PlayUntilKilled(folder.Path(), ready);
    EXPECT_TRUE(ready.Wait(20'000)) << "the game never saved a frame";
    // 2 to 30 ms, so that the kills land at different points of a frame or a save.
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    // Cannot be caught, so no shutdown code gets to save anything.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own";

    if (!std::filesystem::exists(file)) continue;
    const Snapshot snapshot = Read(file);
    ASSERT_EQ(snapshot.integrity, "ok");
    const int64_t g = snapshot.generation;
    EXPECT_GE(g, last) << "a saved frame never goes back";
    last = g;
    // No generation was stored yet, so there is nothing to compare.
    if (g == 0) continue;
    EXPECT_EQ(snapshot.coins, g * 3);
    // Passed through float as the stat was, since float cannot hold each whole number above
    // 16,777,216.
    EXPECT_EQ(snapshot.volume, static_cast<double>(static_cast<float>(g)));
    EXPECT_EQ(snapshot.name, NameOf(g));
    EXPECT_EQ(snapshot.owned, OwnedUpTo(g));
    EXPECT_EQ(snapshot.even, g % 2 == 0 ? 1 : 0);
    // Stops at the first bad run, while its number and the seed are still in the trace.
    ASSERT_FALSE(HasFailure());
  }
  EXPECT_GT(last, 0) << "no frame was saved before any kill";
}

}  // namespace
