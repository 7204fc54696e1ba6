/*
 * Checks how the in-memory preference store keeps typed entries, reports bad reads and tracks
 * unsaved changes. An entry remembers the kind it was written as; reading it as another kind
 * yields nothing or the caller's fallback and logs a warning, which the fixture's recorder picks
 * up. Writes and deletes mark the store as pending only if they change something, and Flush clears
 * that mark.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::MemoryPreferenceStore;
using engine::PrefType;

class MemoryPreferenceStoreTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder log_;
  MemoryPreferenceStore store_;
};

TEST_F(MemoryPreferenceStoreTest, MissingKeyReadsAsNothingWithoutAWarning) {
  EXPECT_FALSE(store_.HasKey("coins"));
  EXPECT_EQ(store_.TypeOf("coins"), std::nullopt);
  EXPECT_EQ(store_.TryGetInt("coins"), std::nullopt);
  EXPECT_EQ(store_.TryGetString("coins"), std::nullopt);
  EXPECT_EQ(store_.GetInt("coins", 7), 7);
  EXPECT_EQ(store_.GetString("coins", "none"), "none");
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(MemoryPreferenceStoreTest, ReadingAnotherKindWarnsOnceAndKeepsTheEntry) {
  store_.SetString("name", "Ada");
  struct Case {
    const char* requested;
    std::function<bool()> readsNothing;
  };
  // Each check calls both forms of the getter: TryGet must return nothing and Get must return the
  // fallback. The fallbacks differ from zero and false, so a default-constructed value would not
  // pass as one.
  const Case cases[] = {
      {"int", [&] { return !store_.TryGetInt("name") && store_.GetInt("name", 5) == 5; }},
      {"float", [&] { return !store_.TryGetFloat("name") && store_.GetFloat("name", 1.5f) == 1.5f; }},
      {"long", [&] { return !store_.TryGetLong("name") && store_.GetLong("name", -2) == -2; }},
      {"bool", [&] { return !store_.TryGetBool("name") && store_.GetBool("name", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    log_.Clear();
    EXPECT_TRUE(c.readsNothing());
    // TryGet and Get each warn once.
    ASSERT_EQ(log_.Count(LogType::Warning, "\"name\""), 2);
    const std::string line = log_.Messages(LogType::Warning)[0];
    EXPECT_NE(line.find("stored as string"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("read as ") + c.requested), std::string::npos) << line;
  }
  EXPECT_EQ(store_.TryGetString("name"), "Ada");
}

TEST_F(MemoryPreferenceStoreTest, UnreadableEntryWarnsNamingItsKindsUntilItIsWritten) {
  // Stands for an entry whose kind is known but whose text "abc" is no int. It exists and has a
  // type, yet counts as already saved.
  store_.SetUnreadableForTest("coins", PrefType::Int, "abc");
  EXPECT_TRUE(store_.HasKey("coins"));
  EXPECT_EQ(store_.TypeOf("coins"), PrefType::Int);
  EXPECT_FALSE(store_.HasPendingChanges());

  EXPECT_EQ(store_.GetInt("coins", 100), 100);
  EXPECT_EQ(store_.TryGetLong("coins"), std::nullopt);
  ASSERT_EQ(log_.Messages(LogType::Warning).size(), 2u);
  // Index 1 is the warning from TryGetLong, the second read; the first came from GetInt, which
  // warns although the kind matches, because the text cannot be read.
  const std::string line = log_.Messages(LogType::Warning)[1];
  for (const char* part : {"\"coins\"", "stored as int", "abc", "read as long"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;

  store_.SetInt("coins", 3);
  EXPECT_EQ(store_.TryGetInt("coins"), 3);
}

TEST_F(MemoryPreferenceStoreTest, WriteReplacesTheKind) {
  store_.SetInt("slot", 1);
  store_.SetString("slot", "one");
  EXPECT_EQ(store_.TypeOf("slot"), PrefType::String);
  EXPECT_EQ(store_.TryGetInt("slot"), std::nullopt);
  store_.SetBool("slot", true);
  EXPECT_EQ(store_.TypeOf("slot"), PrefType::Bool);
  EXPECT_EQ(store_.TryGetBool("slot"), true);
}

TEST_F(MemoryPreferenceStoreTest, OnlyRealChangesArePendingAndFlushClearsThem) {
  EXPECT_FALSE(store_.HasPendingChanges());
  store_.Flush();
  // A flush with nothing pending is not counted, so FlushCount tells how often there was something
  // to save.
  EXPECT_EQ(store_.FlushCount(), 0);

  // The key is new, so even a value of 0 is a change and must be saved.
  store_.SetFloat("volume", 0.0f);
  store_.SetLong("best", 1);
  EXPECT_TRUE(store_.HasPendingChanges());
  store_.Flush();
  EXPECT_FALSE(store_.HasPendingChanges());
  EXPECT_EQ(store_.FlushCount(), 1);

  // Writing what is already held, or deleting what is not there, changes nothing.
  store_.SetFloat("volume", 0.0f);
  store_.SetLong("best", 1);
  store_.DeleteKey("never-set");
  EXPECT_FALSE(store_.HasPendingChanges());

  // -0 differs from 0 by its bits, and a NaN over a NaN is the same.
  store_.SetFloat("volume", -0.0f);
  EXPECT_TRUE(store_.HasPendingChanges());
  store_.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  // Flushed with the NaN already held, so the next write is a NaN over a NaN. Comparing with ==
  // would report a change there, since a NaN never equals itself, and would miss the step from 0
  // to -0 above.
  store_.Flush();
  store_.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store_.HasPendingChanges());
  EXPECT_TRUE(std::isnan(store_.GetFloat("volume")));

  store_.DeleteKey("best");
  EXPECT_TRUE(store_.HasPendingChanges());
  EXPECT_FALSE(store_.HasKey("best"));
}

TEST_F(MemoryPreferenceStoreTest, DeleteAllEmptiesTheStore) {
  // Emptying a store that is already empty is no change either.
  store_.DeleteAll();
  EXPECT_FALSE(store_.HasPendingChanges());

  store_.SetInt("a", 1);
  store_.SetString("b", "x");
  // Flushing first means that the pending mark checked below can only come from DeleteAll.
  store_.Flush();
  store_.DeleteAll();
  EXPECT_TRUE(store_.HasPendingChanges());
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_FALSE(store_.HasKey("b"));
  store_.SetInt("a", 2);
  EXPECT_EQ(store_.GetInt("a"), 2);
}

}  // namespace
