#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// The preference store saved in the SQLite file prefs.sqlite3 of a data folder. Every entry is loaded into memory
/// once at open; Flush writes the pending changes in one transaction, so a crash keeps each flush whole or not at all.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// The store's file inside the data folder.
  static constexpr const char* kFileName = "prefs.sqlite3";

  /// Opens or creates the store in the folder (created if needed). Never fails: a file whose content proves
  /// unreadable is moved aside and a fresh store starts; a file that is out of reach for now (locked by another
  /// program past a bounded wait, an I/O error) is left as it is and the store keeps its entries in memory only, as
  /// it does when no file can be written at all; a save in a folder that cannot be written is loaded read-only and
  /// then kept in memory only. A failing flush is logged once until a flush succeeds again.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& dataDir);

  /// Flushes what is pending, then closes the file.
  ~SqlitePreferenceStore() override;

 protected:
  bool Persist(const PendingChanges& changes) override;

 private:
  struct Connection;
  explicit SqlitePreferenceStore(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;  // null when running on memory only
  bool failing_ = false;                    // the last flush failed, and said so
};

}  // namespace engine
