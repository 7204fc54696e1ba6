/*
 * Tests make log calls on the shared Log and read back what came out through a LogRecorder that is
 * alive at the time. Entries pass a minimum-type filter and have control characters escaped before
 * the recorder sees them. Format and Excerpt are checked directly on the strings they return.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
  // The minimum type is static and outlives this test, so it goes back to Info here; doing it
  // before the ASSERT, which returns on failure, keeps later tests from losing entries.
  Log::SetMinimumType(LogType::Info);
  ASSERT_EQ(recorder.Entries().size(), 2u);
  EXPECT_EQ(recorder.Entries()[0].message, "kept warning");
  EXPECT_EQ(recorder.Entries()[1].type, LogType::Error);
}

TEST(LogTest, ConsoleFormatNamesTheType) {
  EXPECT_EQ(Log::Format({LogType::Exception, "boom"}), "[Exception] boom");
}

// A quoted reply or stored text must not start lines of its own, or a reply could forge result lines.
TEST(LogTest, EveryEntryIsOneLineWithControlCharactersEscaped) {
  // These are std::string rather than char pointers, as the seven-byte case holds a nul that would
  // end a C string after three bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"reply: ok\nMATCH match=1 winner=left", "reply: ok\\nMATCH match=1 winner=left"},
      {"a\r\nb", "a\\r\\nb"},
      {"tab\there", "tab\\there"},
      {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7F", "del\\x7F"},
      {"caf\xC3\xA9 \xE2\x82\xAC kept", "caf\xC3\xA9 \xE2\x82\xAC kept"},
  };
  testing_support::LogRecorder recorder;
  for (const auto& [message, logged] : cases) {
    recorder.Clear();
    Log::Error(message);
    ASSERT_EQ(recorder.Entries().size(), 1u);
    EXPECT_EQ(recorder.Entries()[0].message, logged);
  }
}

TEST(LogTest, AnExcerptKeepsShortTextAndCutsLongTextAtACharacterWithItsFullLength) {
  EXPECT_EQ(Log::Excerpt("short"), "short");
  EXPECT_EQ(Log::Excerpt(std::string(Log::kExcerptBytes, 'x')), std::string(Log::kExcerptBytes, 'x'));
  const std::string body(200'091, 'y');
  EXPECT_EQ(Log::Excerpt(body), std::string(Log::kExcerptBytes, 'y') + "... (200091 bytes in all)");
  // "é" is two bytes; a cut after five bytes would split the third one.
  EXPECT_EQ(Log::Excerpt("\xC3\xA9\xC3\xA9\xC3\xA9", 5), "\xC3\xA9\xC3\xA9... (6 bytes in all)");
}

}  // namespace
