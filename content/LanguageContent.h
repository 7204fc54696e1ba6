#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "flow/LanguageController.h"

namespace Game::Zintar::Content {

/// The content folder's file of the nationality-to-language-code map.
inline constexpr const char* kCountryCodesFile = "languages/CountryCodes.json";

/// Reads the nationality-to-language-code map from its JSON text ({"countryCodes": [{"nationality": "Brazil",
/// "code": "pt"}, ...]}), in its order. An entry whose nationality is no nationality name is left out, and of two
/// entries of one nationality the first is kept, each with an error line naming it; text that does not read gives
/// an empty map and an error line. source names the text in those lines.
::Game::Scripts::Controllers::CountryCodeDictionary ParseCountryCodes(const std::string& text,
                                                                      const std::string& source);

/// The language flag pictures: one per language the localization has, named by its language code, 150 x 100.
std::vector<engine::ui::Sprite> LanguageFlagPictures();

/// Creates the "LanguageController" object whose controller holds the content's map and the language flags.
/// Owned by the scene.
::Game::Scripts::Controllers::LanguageController* CreateLanguageController();

}  // namespace Game::Zintar::Content
