/*
 * Turns the country code JSON into a map from nationality to language code and gives it, with the
 * flag sprites, to a new LanguageController. Parsing has two stages: the JSON is read into plain
 * string entries, then each nationality name is checked and inserted. Missing or unreadable text
 * yields an empty map, so the controller is created either way.
 */
#include "content/LanguageContent.h"

#include <optional>

#include "content/ContentJson.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"

namespace Game::Zintar::Content {
namespace {

using ::Game::Scripts::Controllers::CountryCodeDictionary;

constexpr engine::ui::Vector2 kLanguageFlagSize{150.0f, 100.0f};

// The nationality stays a string at this stage, so an unknown name costs one entry and not the
// whole file.
struct CountryCodeEntry {
  std::string Nationality;
  std::string Code;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("nationality", &CountryCodeEntry::Nationality),
                      engine::json::Field("code", &CountryCodeEntry::Code)};
  }
};

struct CountryCodeFile {
  std::vector<CountryCodeEntry> CountryCodes;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("countryCodes", &CountryCodeFile::CountryCodes)};
  }
};

}  // namespace

CountryCodeDictionary ParseCountryCodes(const std::string& text, const std::string& source) {
  CountryCodeDictionary codes;
  engine::json::FromJsonResult<CountryCodeFile> file = engine::json::FromJson<CountryCodeFile>(text);
  // The value may be read only past this check.
  if (!file) {
    engine::Log::Error("The country codes (" + source + ") do not read: " + file.error);
    return codes;
  }
  for (const CountryCodeEntry& entry : file.value->CountryCodes) {
    const auto nationality = ::Game::Scripts::Models::ParseNationality(entry.Nationality);
    if (!nationality) {
      engine::Log::Error("The country codes (" + source + ") name \"" + entry.Nationality +
                         "\", which is no nationality; the entry is left out.");
      continue;
    }
    // emplace leaves an existing key untouched and reports false, so Brazil with "pt" and then
    // Brazil with "es" stays "pt".
    if (!codes.emplace(*nationality, entry.Code).second) {
      engine::Log::Error("The country codes (" + source + ") give " + entry.Nationality +
                         " twice; the first entry is kept.");
    }
  }
  return codes;
}

// The list is a snapshot of the languages present at the call.
std::vector<engine::ui::Sprite> LanguageFlagPictures() {
  std::vector<engine::ui::Sprite> pictures;
  for (const engine::Localization::Language& language : engine::Localization::Current().Languages())
    pictures.push_back({language.code, kLanguageFlagSize});
  return pictures;
}

::Game::Scripts::Controllers::LanguageController* CreateLanguageController() {
  // Without text the parser is skipped, so it logs no error line for that case.
  const std::optional<std::string> text = ReadContentText(kCountryCodesFile);
  return engine::GameObject::Create("LanguageController")
      ->AddComponent<::Game::Scripts::Controllers::LanguageController>(
          text ? ParseCountryCodes(*text, kCountryCodesFile) : CountryCodeDictionary{}, LanguageFlagPictures());
}

}  // namespace Game::Zintar::Content
