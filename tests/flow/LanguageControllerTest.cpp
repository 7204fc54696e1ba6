/*
 * Drives a language controller, built from a nationality-to-code map and a list of flag sprites,
 * and checks its two lookups: code to nationality and flag name to sprite. Create attaches the
 * controller to a new game object inside the fixture's simulated engine, so one test can build
 * several. The flag test also switches the component off and on, because the flag map is filled
 * again on enable.
 */
#include "flow/LanguageController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Controllers::CountryCodeDictionary;
using Game::Scripts::Controllers::LanguageController;
using Game::Scripts::Models::Nationality;

class LanguageControllerTest : public ::testing::Test {
 protected:
  LanguageController& Create(CountryCodeDictionary codes, std::vector<engine::ui::Sprite> pictures = {}) {
    return *engine::GameObject::Create("LanguageController")
                ->AddComponent<LanguageController>(std::move(codes), std::move(pictures));
  }

  testing_support::SimulatedEngine sim;
};

TEST_F(LanguageControllerTest, ACodeGivesTheFirstNationalityInMapOrderThatHasItAndBrazilOtherwise) {
  CountryCodeDictionary codes;
  codes.emplace(Nationality::Japan, "ja");
  codes.emplace(Nationality::UnitedStates, "en");
  codes.emplace(Nationality::UnitedKingdom, "en");
  const LanguageController& languages = Create(codes);
  // The comparison is exact: "EN" and "en-US" fall back to Brazil just as the unknown "xx" does.
  // "en" is stored for two nationalities, and UnitedStates is the one expected.
  const std::pair<const char*, Nationality> cases[] = {
      {"ja", Nationality::Japan},   {"en", Nationality::UnitedStates}, {"EN", Nationality::Brazil},
      {"en-US", Nationality::Brazil}, {"", Nationality::Brazil},        {"xx", Nationality::Brazil},
  };
  for (const auto& [code, nationality] : cases) EXPECT_EQ(languages.GetNationalityByCode(code), nationality) << code;
  EXPECT_EQ(languages.CountryCodes().at(Nationality::UnitedKingdom), "en");
  EXPECT_EQ(Create({}).GetNationalityByCode("en"), Nationality::Brazil) << "an empty map";
}

TEST_F(LanguageControllerTest, TheFlagsAreKeptByNameTheFirstOfTwoWithOneNameWinning) {
  // Created before the controller, so that the duplicate warning logged while the flags are
  // collected is caught.
  testing_support::LogRecorder log;
  LanguageController& languages =
      Create({}, {{"en", {150.0f, 100.0f}}, {"fr", {150.0f, 100.0f}}, {"en", {10.0f, 10.0f}}});
  ASSERT_EQ(languages.CountryFlags().size(), 2u);
  EXPECT_EQ(languages.CountryFlags().at("en").size, engine::ui::Vector2(150.0f, 100.0f));
  EXPECT_EQ(languages.CountryFlags().keys(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "\"en\""), 1);

  languages.SetEnabled(false);
  languages.SetEnabled(true);
  EXPECT_EQ(languages.CountryFlags().size(), 2u) << "rebuilt from scratch on every enable";
}

}  // namespace
