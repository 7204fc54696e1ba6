#pragma once

#include <string_view>

namespace testing_support {

/// Hands arbitrary bytes to the saved daily quest's reader, for the fuzz program and the corpus replay test alike.
/// Bytes that read as a set must give quests of the three task classes only, and the set written again must read
/// back to the very same text.
class DailyQuestTextFeeder {
 public:
  /// False when the reader took bytes that are no daily set, let another class in, or lost something on the way
  /// back.
  bool Feed(std::string_view bytes);
};

}  // namespace testing_support
