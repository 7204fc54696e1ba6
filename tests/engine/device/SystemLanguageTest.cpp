/*
 * Checks how the language name is chosen from the locale environment variables. Each parameter set
 * fixes LC_ALL, LC_MESSAGES and LANG, and the first one that is set and not empty decides.
 */
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A null pointer means the variable is unset, while "" means it is set but empty; the two reach
// the code differently.
struct LocaleCase {
  const char* all;
  const char* messages;
  const char* lang;
  const char* name;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

void SetOrClear(const char* variable, const char* value) {
  if (value == nullptr) {
    unsetenv(variable);
  } else {
    setenv(variable, value, 1);
  }
}

TEST_P(SystemLanguageTest, TheFirstSetLocaleVariableNamesTheLanguageInEnglish) {
  const LocaleCase& c = GetParam();
  // The environment is shared by the whole process, so all three are set or cleared each time;
  // otherwise a value from the shell or the previous case would leak in.
  SetOrClear("LC_ALL", c.all);
  SetOrClear("LC_MESSAGES", c.messages);
  SetOrClear("LANG", c.lang);
  EXPECT_EQ(engine::SystemLanguageName(), c.name);
}

// In the German case the empty LC_ALL is passed over, LC_MESSAGES supplies "de_DE.UTF-8", and LANG
// is not consulted. A three-letter or unmapped code is not needed to get "Unknown": "C", "POSIX"
// and no variables at all give it too.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguageTest,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "en_US.UTF-8", "English"},
                                           LocaleCase{nullptr, nullptr, "pt_BR", "Portuguese"},
                                           LocaleCase{nullptr, nullptr, "sr@latin", "Unknown"},
                                           LocaleCase{"tr_TR.UTF-8", "de_DE", "en_US", "Turkish"},
                                           LocaleCase{"", "de_DE.UTF-8", "en_US", "German"},
                                           LocaleCase{nullptr, nullptr, "C", "Unknown"},
                                           LocaleCase{nullptr, nullptr, "POSIX", "Unknown"},
                                           LocaleCase{nullptr, nullptr, nullptr, "Unknown"}));

}  // namespace
