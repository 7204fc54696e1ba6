// Arbitrary bytes as the handshake's reply text; an attempt that ends in neither success nor failure counts as a
// crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "tests/support/HandshakeReplyFeeder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Malformed input is logged on every run; printing it would slow the fuzzing to a crawl.
  engine::Log::SetConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing_support::HandshakeReplyFeeder feeder;
  if (!feeder.Feed(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
