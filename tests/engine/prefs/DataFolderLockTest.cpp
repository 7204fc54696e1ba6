/*
 * Checks the lock that marks a data folder as in use, both between processes and within one. A
 * forked child takes the lock and signals the parent, which then sees the folder as used elsewhere
 * until the child is gone. The other tests cover releasing the lock and a lock file that cannot be
 * used.
 */
#include "engine/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/LogRecorder.h"
#include "tests/support/ReadySignal.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DataFolderLock;
using engine::LogType;

TEST(DataFolderLockTest, AnotherProcessHoldingTheFolderIsSeenUntilItEnds) {
  testing_support::TempFolder folder;
  testing_support::LogRecorder log;
  testing_support::ReadySignal ready;
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DataFolderLock held(folder.Path());
    ready.Notify();
    // Keeps the child from returning into the test runner; pause() comes back after a handled
    // signal, hence the loop.
    for (;;) pause();
  }
  ASSERT_TRUE(ready.Wait(20'000));
  EXPECT_TRUE(DataFolderLock(folder.Path()).InUseElsewhere());

  // SIGKILL runs no destructors, so the lock must be freed by the process ending. waitpid makes
  // sure it has ended before the next try.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  DataFolderLock after(folder.Path());
  EXPECT_FALSE(after.InUseElsewhere());
  EXPECT_TRUE(log.Entries().empty());
}

TEST(DataFolderLockTest, ReleasedLockIsFreeForTheNextGame) {
  testing_support::TempFolder folder;
  const auto data = folder.Path() / "new" / "data";
  { DataFolderLock first(data); }
  EXPECT_TRUE(std::filesystem::is_regular_file(data / DataFolderLock::kFileName));
  EXPECT_FALSE(DataFolderLock(data).InUseElsewhere());
}

TEST(DataFolderLockTest, LockFileThatIsNoRegularFileLeavesTheFolderUnlockedWithAWarning) {
  testing_support::TempFolder folder;
  testing_support::LogRecorder log;
  ASSERT_EQ(mkfifo((folder.Path() / DataFolderLock::kFileName).c_str(), 0600), 0);
  DataFolderLock lock(folder.Path());
  EXPECT_FALSE(lock.InUseElsewhere());
  EXPECT_EQ(log.Count(LogType::Warning, "cannot be made"), 1);
}

}  // namespace
