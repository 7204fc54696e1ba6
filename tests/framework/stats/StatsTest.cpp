/*
 * Exercises the stat classes directly, without an engine or a store. Value stats clamp numbers to
 * their bounds and compare before writing; Set returns whether the stored value really changed.
 * List stats keep a live list and its JSON text in step, whichever of the two is changed.
 * Constructing, setting and reconstructing a list differ in the text they accept and in what
 * happens to the list object and the dirty flag.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "framework/stats/ListStat.h"
#include "framework/stats/ValueStats.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Qelvane::Plugins::QelStats::Models::BaseStat;
using Qelvane::Plugins::QelStats::Models::BoolStat;
using Qelvane::Plugins::QelStats::Models::DateStat;
using Qelvane::Plugins::QelStats::Models::FloatStat;
using Qelvane::Plugins::QelStats::Models::IntStat;
using Qelvane::Plugins::QelStats::Models::InvalidCastError;
using Qelvane::Plugins::QelStats::Models::ListStat;
using Qelvane::Plugins::QelStats::Models::LongStat;
using Qelvane::Plugins::QelStats::Models::StringStat;
using Qelvane::Plugins::Utility::ObservableList;

// Runs action and returns how often the stat raised Changed meanwhile. The subscription is made
// just before the call, so earlier changes are not counted.
int CountChanges(BaseStat& stat, const std::function<void()>& action) {
  int changes = 0;
  auto token = stat.Changed().Subscribe([&] { ++changes; });
  action();
  return changes;
}

TEST(StatsTest, NumbersClampToTheirBoundsAndReportRealChangesOnly) {
  struct Case {
    int written;
    int stored;
    bool changed;
  };
  IntStat stat(0, 10, 5);
  // The rows share one stat, so their order matters. From 5, writing 15 clamps to 10 and is a
  // change; writing 10 again is none; -3 clamps to 0; 0 is none; 7 is in range.
  const Case cases[] = {{15, 10, true}, {10, 10, false}, {-3, 0, true}, {0, 0, false}, {7, 7, true}};
  for (const Case& c : cases) {
    int changes = CountChanges(stat, [&] { EXPECT_EQ(stat.Set(c.written), c.changed) << c.written; });
    EXPECT_EQ(stat.Get<int>(), c.stored) << c.written;
    EXPECT_EQ(changes, c.changed ? 1 : 0) << c.written;
  }

  LongStat big(-5, std::numeric_limits<int64_t>::max(), 0);
  EXPECT_TRUE(big.Set<int64_t>(-100));
  EXPECT_EQ(big.Get<int64_t>(), -5);

  FloatStat ratio(0.0f, 1.0f, 0.5f);
  EXPECT_TRUE(ratio.Set(2.0f));
  EXPECT_EQ(ratio.Get<float>(), 1.0f);
  // This is the largest float below 1, so the comparison applies no tolerance. Writing it a second
  // time is no change.
  EXPECT_TRUE(ratio.Set(std::nextafter(1.0f, 0.0f))) << "any real difference counts";
  EXPECT_FALSE(ratio.Set(std::nextafter(1.0f, 0.0f)));
}

TEST(StatsTest, AValueConstructedOutsideItsBoundsIsKeptUntilTheNextWrite) {
  // The constructor stores 50 as given although the maximum is 10, and does not mark the stat
  // dirty. Bounds apply on writing, so 60 becomes 10.
  IntStat stat(0, 10, 50);
  EXPECT_EQ(stat.Get<int>(), 50);
  EXPECT_FALSE(stat.IsDirty());
  stat.Set(60);
  EXPECT_EQ(stat.Get<int>(), 10);
  EXPECT_EQ(IntStat(3, 9).Current, 3) << "without a current value a stat starts at its minimum";
}

TEST(StatsTest, TheWrongValueTypeFailsAndChangesNothing) {
  IntStat coins(0, 100, 5);
  // Nothing is converted: a float or a 64-bit 5 is refused even though it equals the stored
  // number.
  EXPECT_THROW(coins.Set(5.0f), InvalidCastError);
  EXPECT_THROW(coins.Set<int64_t>(5), InvalidCastError);
  EXPECT_THROW(coins.Get<std::string>(), InvalidCastError);
  EXPECT_EQ(coins.Get<int>(), 5);
  EXPECT_FALSE(coins.IsDirty());
  StringStat name("Ada");
  EXPECT_THROW(name.Get<int>(), InvalidCastError);
}

TEST(StatsTest, TheSameTextTwiceMarksTheStatDirtyOnce) {
  StringStat name("");
  int changes = CountChanges(name, [&] {
    name.Set("Ada");
    // A literal and a std::string with the same characters are equal to the stat, so the second
    // call raises nothing.
    name.Set(std::string("Ada"));
  });
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(name.IsDirty());
  name.SetIsDirty(false);
  EXPECT_FALSE(name.IsDirty());
}

TEST(StatsTest, ADateKeepsItsTicksButNotItsKind) {
  DateStat stat;
  EXPECT_EQ(stat.Current, 0);
  DateTime utc(2026, 12, 27, 15, 17, 59, 0, DateTimeKind::Utc);
  EXPECT_TRUE(stat.Set(utc));
  DateTime back = stat.Get<DateTime>();
  EXPECT_EQ(back.Ticks(), utc.Ticks());
  // The stat keeps a tick count only, so a UTC date comes back with the same ticks and no kind.
  EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
  BoolStat flag(false);
  EXPECT_TRUE(flag.Set(true));
  EXPECT_TRUE(flag.Get<bool>());
}

TEST(ListStatTest, AnEmptyTextGivesAnEmptyListAndAddingMarksTheStatAndUpdatesItsText) {
  ListStat<int> stat("");
  EXPECT_EQ(stat.Current, R"({"_list":[]})");
  // Asking for the reference type hands out the stat's own list, which is why the Add below
  // reaches the stat without a Set.
  ObservableList<int>& list = stat.Get<ObservableList<int>&>();
  EXPECT_EQ(list.Count(), 0);
  list.Add(3);
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_EQ(stat.Current, R"({"_list":[3]})");
  EXPECT_EQ(&stat.Get<ObservableList<int>&>(), &list) << "the live list itself, not a copy";
}

TEST(ListStatTest, ABareArrayAndTheWrappedFormGiveTheSameList) {
  // Both forms are accepted on construction and brought to the wrapped text, so Current does not
  // show which one was given.
  ListStat<int> bare("[0]");
  ListStat<int> wrapped(R"({"_list":[0]})");
  EXPECT_EQ(bare.Current, wrapped.Current);
  EXPECT_EQ(bare.Get<ObservableList<int>&>(), wrapped.Get<ObservableList<int>&>());
  EXPECT_EQ(bare.Current, R"({"_list":[0]})");
}

TEST(ListStatTest, ClearingTheListRaisesTheStatOnce) {
  ListStat<std::string> stat(R"(["a","b"])");
  // Two items go, but the listener hears of one change.
  int changes = CountChanges(stat, [&] { stat.Get<ObservableList<std::string>&>().Clear(); });
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(stat.Current, R"({"_list":[]})");
}

TEST(ListStatTest, SettingTextReplacesTheItemsInTheSameLiveList) {
  ListStat<int> stat("[1]");
  // Fetched before the Set and still right after it: the items are replaced inside the same
  // object, so holders of the list need not fetch it again.
  ObservableList<int>& list = stat.Get<ObservableList<int>&>();
  EXPECT_TRUE(stat.Set(std::string(R"({"_list":[4,5]})")));
  EXPECT_EQ(list.Items(), (std::vector<int>{4, 5}));
  EXPECT_EQ(stat.Current, R"({"_list":[4,5]})");
  EXPECT_FALSE(stat.Set(std::string(R"({"_list":[4,5]})"))) << "the same text is no change";
  EXPECT_THROW(stat.Set(4), InvalidCastError);
}

TEST(ListStatTest, TextThatDoesNotReadIsRefusedAndTheValueStays) {
  testing_support::LogRecorder recorder;
  ListStat<int> stat("[1,2]");
  // In order: JSON that breaks off, text that is no JSON, a bare array, and a wrapper whose list
  // is a string. The bare array is refused here although the constructor accepts it. Each refusal
  // logs one error, hence the count of 4.
  for (const char* bad : {"{\"_list\":[1,", "not json", "[1,2]", "{\"_list\":\"x\"}"}) {
    EXPECT_FALSE(stat.Set(std::string(bad))) << bad;
    EXPECT_EQ(stat.Current, R"({"_list":[1,2]})") << bad;
  }
  EXPECT_FALSE(stat.IsDirty());
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "does not read as a list"), 4);
}

TEST(ListStatTest, ReconstructInstallsANewListWithoutTouchingTheDirtyFlag) {
  ListStat<int> stat("[1]");
  // Once Reconstruct has run, this reference is used for its address only, as the stat then holds
  // another list object.
  ObservableList<int>& old = stat.Get<ObservableList<int>&>();
  int oldChanges = 0;
  auto token = old.Changed().Subscribe([&] { ++oldChanges; });
  EXPECT_TRUE(stat.Reconstruct(R"({"_list":[8,9]})"));
  EXPECT_FALSE(stat.IsDirty());
  ObservableList<int>& fresh = stat.Get<ObservableList<int>&>();
  EXPECT_NE(&fresh, &old);
  EXPECT_EQ(fresh.Items(), (std::vector<int>{8, 9}));
  // The new list is connected to the stat just as the old one was, so this Add sets the flag that
  // Reconstruct left clear.
  fresh.Add(10);
  EXPECT_EQ(oldChanges, 0) << "listeners of the old list are not carried over";
  EXPECT_TRUE(stat.IsDirty());
  EXPECT_FALSE(stat.Reconstruct("garbage"));
  // The failed call keeps the current list, including the 10 added since.
  EXPECT_EQ(stat.Get<ObservableList<int>&>().Items(), (std::vector<int>{8, 9, 10}));
}

TEST(ListStatTest, AListIsNeverReadAsAListOfAnotherType) {
  ListStat<int> stat("[1]");
  EXPECT_THROW(stat.Get<ObservableList<std::string>&>(), InvalidCastError);
}

}  // namespace
