#pragma once

namespace Qelvane::Plugins::QelStats {

/// Makes the changed stats durable in one save. While a SaveBatch lives, SaveNow only notes that a save is due and
/// the outermost batch saves once as it ends, so that a grant and everything that marks it land in the same save.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  /// Writes every changed stat and flushes the save at once; inside a batch, at the batch's end.
  static void SaveNow();

 private:
  static void SaveAndFlush();

  static inline int depth_ = 0;
  static inline bool pending_ = false;
};

}  // namespace Qelvane::Plugins::QelStats
