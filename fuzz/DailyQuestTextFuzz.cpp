// Arbitrary bytes as the saved daily quest set; taking bytes that are no daily set as one, or letting a class other
// than the quest tasks in, counts as a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "tests/support/DailyQuestTextFeeder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Malformed input is logged on every run; printing it would slow the fuzzing to a crawl.
  engine::Log::SetConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing_support::DailyQuestTextFeeder feeder;
  if (!feeder.Feed(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
