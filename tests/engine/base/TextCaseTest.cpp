#include "engine/base/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCaseTest, EveryCharacterIsUpperCasedWholeAndWhatHasNoCaseOrIsNotUtf8StaysAsItIs) {
  struct Case {
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"ada lovelace 42_-", "ADA LOVELACE 42_-"},
      {"zoë müller", "ZOË MÜLLER"},
      {"łukasz żółć", "ŁUKASZ ŻÓŁĆ"},
      {"ÿ", "Ÿ"},
      {"жанна ёлкина", "ЖАННА ЁЛКИНА"},
      {"σοφός", "ΣΟΦΌΣ"},
      {"straße", "STRAßE"},  // no single upper-case letter: kept
      {"さくら 桜 ⚽ ok", "さくら 桜 ⚽ OK"},
      {"\xFF" "ab", "\xFF" "AB"},            // a stray byte
      {"a\xC3", "A\xC3"},                      // a sequence cut short
      {"\xC0\xAF" "a", "\xC0\xAF" "A"},      // an overlong slash
      {"\xED\xA0\x80" "b", "\xED\xA0\x80" "B"},  // a surrogate
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::TextCase::ToUpper(c.text), std::string(c.upper));
  }
}

}  // namespace
