/*
 * Drives PlayerPrefs over a real SQLite store with simulated frames while the disk refuses writes.
 * Each test sets a value and steps the engine so that the change is flushed, then switches the
 * failing VFS on or off. The results are judged by the pending flag, the recorded log and, in the
 * second test, a fresh open of the folder. PlayerPrefs has to be destroyed before the log is
 * checked for the quit message.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/FailingSqliteVfs.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogType;
using engine::PlayerPrefs;

TEST(PlayerPrefsTest, SaveThatCannotBeWrittenIsRetriedAtABoundedRateAndSaidAgainAtQuit) {
  testing_support::TempFolder folder;
  testing_support::LogRecorder log;
  testing_support::FailingSqliteVfs disk;
  testing_support::SimulatedEngine sim;
  auto prefs = std::make_unique<PlayerPrefs>(sim.engine, engine::SqlitePreferenceStore::Open(folder.Path()));
  PlayerPrefs::Store().SetInt("coins", 1);
  sim.StepFrames(1);
  ASSERT_FALSE(PlayerPrefs::Store().HasPendingChanges());

  disk.SetFailing(true);
  int refusedBefore = disk.Refused();
  PlayerPrefs::Store().SetInt("coins", 2);
  sim.StepFrames(1);
  // SQLite may be refused several times within one attempt, so this measures a single attempt as
  // the divisor below.
  const int refusedPerAttempt = disk.Refused() - refusedBefore;
  ASSERT_GT(refusedPerAttempt, 0);

  // Ten seconds of frames that each change the save: one attempt a second, said once.
  refusedBefore = disk.Refused();
  for (int frame = 0; frame < 600; ++frame) {
    PlayerPrefs::Store().SetInt("coins", 3 + frame);
    sim.StepFrames(1);
  }
  const int attempts = (disk.Refused() - refusedBefore) / refusedPerAttempt;
  EXPECT_GE(attempts, 9);
  // One either way allows for where the first and last attempts fall.
  EXPECT_LE(attempts, 11);
  EXPECT_EQ(log.Count(LogType::Error, "could not be saved"), 1);

  prefs.reset();
  EXPECT_EQ(log.Count(LogType::Error, "could not be saved before quitting"), 1);
}

TEST(PlayerPrefsTest, FlushThatPassesAgainIsNotHeldBack) {
  testing_support::TempFolder folder;
  testing_support::LogRecorder log;
  testing_support::FailingSqliteVfs disk;
  testing_support::SimulatedEngine sim;
  {
    PlayerPrefs prefs(sim.engine, engine::SqlitePreferenceStore::Open(folder.Path()));
    disk.SetFailing(true);
    PlayerPrefs::Store().SetInt("coins", 5);
    sim.StepFrames(1);
    disk.SetFailing(false);
    // The extra 0.05 s carries the clock past the retry delay.
    sim.StepSeconds(PlayerPrefs::kRetrySeconds + 0.05);
    EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges());
    PlayerPrefs::Store().SetInt("coins", 6);
    // One frame is enough only if the successful flush ended the delay.
    sim.StepFrames(1);
    EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges());
  }
  EXPECT_FALSE(log.Contains(LogType::Error, "before quitting"));
  EXPECT_EQ(engine::SqlitePreferenceStore::Open(folder.Path())->GetInt("coins"), 6);
}

}  // namespace
