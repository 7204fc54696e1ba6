/*
 * Checks how nested SaveBatch scopes hold back SaveNow, by counting the store's flushes. Requests
 * inside a batch wait until the outermost scope ends and then share one flush, while a request
 * outside a batch is carried out at once.
 */
#include "framework/stats/SaveBatch.h"

#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelStats::SaveBatch;

TEST(SaveBatchTest, SavesInsideBatchesWaitForTheOutermostEndAndMakeOneFlush) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  run.sim.StepSeconds(0.05);
  // Taken after the bring-up, so that flushes made by it are not counted.
  const int flushes = run.store->FlushCount();
  {
    SaveBatch outer;
    PlayerData::SetCurrencyAmount(10.0f);
    SaveBatch::SaveNow();
    {
      SaveBatch inner;
      PlayerData::SetPurchasedContent(true);
      SaveBatch::SaveNow();
    }
    EXPECT_EQ(run.store->FlushCount(), flushes) << "the inner end is not the outermost";
    EXPECT_FALSE(run.store->GetBool("PurchasedContent"));
  }
  // Two requests were made, yet the count rises by one.
  EXPECT_EQ(run.store->FlushCount(), flushes + 1);
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 10.0f);
  EXPECT_TRUE(run.store->GetBool("PurchasedContent"));

  { SaveBatch unused; }
  EXPECT_EQ(run.store->FlushCount(), flushes + 1) << "a batch nobody asked to save makes no save";
  PlayerData::SetCurrencyAmount(20.0f);
  SaveBatch::SaveNow();
  EXPECT_EQ(run.store->FlushCount(), flushes + 2) << "outside a batch a save is made at once";
  EXPECT_FALSE(run.store->HasPendingChanges());
}

}  // namespace
