/*
 * Checks a lock that is closed while at least one named key is held. Its event reports a change of
 * state, not each key, except that Clear() reports unlocked on every call. The fixture records the
 * events, so tests can compare the whole history.
 */
#include "framework/utility/Locker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::Scripts::Utility::Locker;

class LockerTest : public ::testing::Test {
 protected:
  // The token is declared last and so destroyed first, before the list and the locker.
  LockerTest() { token = locker.LockStatusChanged().Subscribe([this](bool locked) { events.push_back(locked); }); }
  Locker locker;
  std::vector<bool> events;
  engine::Subscription token;
};

TEST_F(LockerTest, TheFirstKeyLocksAndTheLastKeyUnlocks) {
  locker.Lock(true, "A");
  locker.Lock(true, "B");
  EXPECT_EQ(events, std::vector<bool>{true});
  locker.Lock(false, "A");
  EXPECT_TRUE(locker.IsLocked());
  EXPECT_EQ(events, std::vector<bool>{true});
  locker.Lock(false, "B");
  EXPECT_FALSE(locker.IsLocked());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(LockerTest, AKeyIsHeldOnceAndReleasingAnAbsentKeyDoesNothing) {
  locker.Lock(false, "ghost");
  locker.Lock(true, "A");
  // Taking a key twice does not count up, so one release is enough to unlock.
  locker.Lock(true, "A");
  locker.Lock(false, "A");
  locker.Lock(false, "A");
  EXPECT_FALSE(locker.IsLocked());
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(LockerTest, ClearReportsUnlockedEvenWhenNothingWasHeld) {
  locker.Clear();
  locker.Lock(true, "A");
  locker.Clear();
  EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(locker.HeldKeys().empty());
}

TEST_F(LockerTest, TheDefaultKeyIsStablePerLockerAndDiffersBetweenLockers) {
  Locker other;
  const std::string first = locker.LockKeyDefault();
  EXPECT_EQ(locker.LockKeyDefault(), first);
  EXPECT_NE(other.LockKeyDefault(), first);
  EXPECT_TRUE(first.ends_with("Default"));
  // Something must precede "Default", which is what tells two lockers apart.
  EXPECT_GT(first.size(), std::string("Default").size());
}

}  // namespace
