/*
 * Checks that the language tables made from content are complete and that bad entries are dropped
 * without losing the good ones. The first test compares the controller's codes and flags with the
 * nationality enum and the game's own languages; the second feeds faulty text straight to the
 * parser.
 */
#include "content/LanguageContent.h"

#include <gtest/gtest.h>

#include <string>

#include "content/ContentJson.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::Nationality;
using Game::Scripts::Models::NationalityCount;

TEST(LanguageContentTest, EveryNationalityHasALanguageCodeAndEveryLanguageAFlag) {
  testing_support::SimulatedEngine sim;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  // Recording starts after the localization has loaded, so only errors from creating the
  // controller count.
  testing_support::LogRecorder log;
  auto* languages = Game::Zintar::Content::CreateLanguageController();
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
  // The codes are keyed by nationality, so a size equal to the enum's count leaves no nationality
  // out.
  EXPECT_EQ(languages->CountryCodes().size(), static_cast<size_t>(NationalityCount));
  for (const auto& [nationality, code] : languages->CountryCodes()) EXPECT_FALSE(code.empty());
  for (const engine::Localization::Language& language : localization.Languages()) {
    EXPECT_TRUE(languages->CountryFlags().contains(language.code)) << language.code;
    EXPECT_NE(languages->GetNationalityByCode(language.code), Nationality::Brazil)
        << "the game's own language " << language.code << " belongs to a nationality";
  }
}

TEST(LanguageContentTest, AnUnknownOrRepeatedNationalityIsLeftOutWithAnError) {
  testing_support::LogRecorder log;
  const auto codes = Game::Zintar::Content::ParseCountryCodes(
      R"({"countryCodes": [{"nationality": "Japan", "code": "ja"}, {"nationality": "Atlantis", "code": "at"},
                           {"nationality": "Japan", "code": "jp"}, {"nationality": "Spain", "code": "es"}]})",
      "test");
  // The good entries keep the order in which they were written, even with bad ones between them.
  EXPECT_EQ(codes.keys(), (std::vector<Nationality>{Nationality::Japan, Nationality::Spain}));
  // The first entry wins: the later "jp" for Japan is reported and ignored.
  EXPECT_EQ(codes.at(Nationality::Japan), "ja");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Atlantis"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "twice"), 1);
  // Text that can't be parsed gives an empty table instead of an exception.
  EXPECT_TRUE(Game::Zintar::Content::ParseCountryCodes("not json", "test").empty());
}

}  // namespace
