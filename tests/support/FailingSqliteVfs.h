#pragma once

namespace testing_support {

/// A real SQLite VFS layered over the system's default one and installed as the default while it lives: every
/// database opened meanwhile goes through it, and while failing is on, writes fail as on a full disk (SQLITE_FULL),
/// syncs with an I/O error, and a shared-memory index cannot grow. Reads and locks pass through untouched.
class FailingSqliteVfs {
 public:
  FailingSqliteVfs();
  /// Puts the previous default back; no database opened through this one may still be open.
  ~FailingSqliteVfs();
  FailingSqliteVfs(const FailingSqliteVfs&) = delete;
  FailingSqliteVfs& operator=(const FailingSqliteVfs&) = delete;

  /// Turns the faults on or off, for every file opened through this VFS.
  void SetFailing(bool failing);
  /// How many writes, syncs or index growths were refused so far.
  int Refused() const;
};

}  // namespace testing_support
