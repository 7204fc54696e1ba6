/*
 * Checks how a culture name becomes a normalized name plus decimal and group separators, and how
 * the device's culture is chosen from the environment. The first two tests go through FromName,
 * for listed and unlisted names. The last two change LC_ALL, LC_NUMERIC and LANG, which are
 * process-wide state, so they set or clear all three before reading a culture.
 */
#include "engine/base/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/LogRecorder.h"

namespace {

using engine::Culture;

// The no-break space U+00A0 as its two UTF-8 bytes, so a group separator can be longer than one
// char.
constexpr const char* kNoBreakSpace = "\xC2\xA0";

TEST(CultureTest, NamedCulturesUseTheirSeparators) {
  const struct {
    const char* name;
    const char* normalized;
    const char* decimal;
    const char* group;
  } cases[] = {
      {"en-US", "en-US", ".", ","},           {"en", "en", ".", ","},
      {"de-DE", "de-DE", ",", "."},           {"de_de", "de-DE", ",", "."},
      {"pt-BR", "pt-BR", ",", "."},           {"tr-TR", "tr-TR", ",", "."},
      {"fr-FR", "fr-FR", ",", kNoBreakSpace}, {"RU-ru", "ru-RU", ",", kNoBreakSpace},
      {"sv", "sv", ",", kNoBreakSpace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Culture culture = Culture::FromName(c.name);
    EXPECT_EQ(culture.Name(), c.normalized);
    EXPECT_EQ(culture.DecimalSeparator(), c.decimal);
    EXPECT_EQ(culture.GroupSeparator(), c.group);
  }
  EXPECT_EQ(Culture::FromName("").Name(), "");
  EXPECT_EQ(Culture::Invariant().DecimalSeparator(), ".");
  EXPECT_EQ(Culture::Invariant().GroupSeparator(), ",");
}

// An unlisted name is kept as the culture's name; only the separators fall back, and a warning
// tells of it.
TEST(CultureTest, UnknownCultureFallsBackToEnglishSeparatorsWithALogLine) {
  testing_support::LogRecorder log;
  const Culture culture = Culture::FromName("ja-JP");
  EXPECT_EQ(culture.Name(), "ja-JP");
  EXPECT_EQ(culture.DecimalSeparator(), ".");
  EXPECT_EQ(culture.GroupSeparator(), ",");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"ja-JP\" is not in the number-format table"));
}

// An empty LC_ALL counts as unset, so the third row goes on to it_IT. The encoding and modifier
// suffixes are dropped, and C, POSIX or no value at all give en-US.
TEST(CultureTest, EnvironmentPrefersLcAllThenLcNumericThenLang) {
  const struct {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
      {"fr_FR.UTF-8", "it_IT", "de_DE.UTF-8", "fr-FR"},
      {"", "it_IT.UTF-8", "en_US.UTF-8", "it-IT"},
      {nullptr, nullptr, "de_DE@euro", "de-DE"},
      {nullptr, nullptr, "C", "en-US"},
      {nullptr, nullptr, "C.UTF-8", "en-US"},
      {nullptr, nullptr, "POSIX", "en-US"},
      {nullptr, nullptr, nullptr, "en-US"},
  };
  const auto set = [](const char* variable, const char* value) {
    // A null row entry has to remove the variable, since setenv needs a real string and a value
    // left from the previous row would change the result.
    if (value == nullptr) {
      unsetenv(variable);
    } else {
      setenv(variable, value, 1);
    }
  };
  for (const auto& c : cases) {
    set("LC_ALL", c.lcAll);
    set("LC_NUMERIC", c.lcNumeric);
    set("LANG", c.lang);
    EXPECT_EQ(Culture::FromEnvironment().Name(), c.expected) << (c.lang ? c.lang : "(unset)");
  }
}

TEST(CultureTest, DeviceIsReadOnceUntilSetDevice) {
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Culture::Device().Name(), "de-DE");
  setenv("LANG", "fr_FR.UTF-8", 1);
  // LANG is now French, yet the value from the first Device() call stays. This relies on nothing
  // in the process having called Device() earlier under another environment.
  EXPECT_EQ(Culture::Device().Name(), "de-DE");
  Culture::SetDevice(Culture::FromName("sv-SE"));
  EXPECT_EQ(Culture::Device().Name(), "sv-SE");
  EXPECT_EQ(Culture::Device().GroupSeparator(), kNoBreakSpace);
}

}  // namespace
