#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

using engine::Log;
using engine::LogType;

TEST(LogTest, SinksSeeEntriesAtOrAboveTheMinimumType) {
  testing_support::LogRecorder recorder;
  Log::SetMinimumType(LogType::Warning);
  Log::Info("dropped");
  Log::Warning("kept warning");
  Log::Error("kept error");
  Log::SetMinimumType(LogType::Info);
  ASSERT_EQ(recorder.Entries().size(), 2u);
  EXPECT_EQ(recorder.Entries()[0].message, "kept warning");
  EXPECT_EQ(recorder.Entries()[1].type, LogType::Error);
}

TEST(LogTest, ConsoleFormatNamesTheType) {
  EXPECT_EQ(Log::Format({LogType::Exception, "boom"}), "[Exception] boom");
}

}  // namespace
