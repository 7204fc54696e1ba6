// Arbitrary bytes as the three leaderboard replies; taking bytes that are no JSON reply as one counts as a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "tests/support/LeaderboardReplyFeeder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Malformed input is logged on every run; printing it would slow the fuzzing to a crawl.
  engine::Log::SetConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing_support::LeaderboardReplyFeeder feeder;
  if (!feeder.Feed(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
