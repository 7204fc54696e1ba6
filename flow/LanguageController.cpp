/*
 * Finds a nationality by scanning the codes in authored order, and indexes the flag pictures by
 * name. The index is emptied on every enable; otherwise a second enable would report each picture
 * as its own duplicate.
 */
#include "flow/LanguageController.h"

#include "engine/base/Log.h"

namespace Game::Scripts::Controllers {

Models::Nationality LanguageController::GetNationalityByCode(std::string_view code) const {
  for (const auto& [nationality, languageCode] : countryCodes_)
    if (languageCode == code) return nationality;
  return Models::Nationality::Brazil;
}

void LanguageController::OnEnable() {
  countryFlags_.clear();
  for (const engine::ui::Sprite& picture : languagePictures_) {
    if (!countryFlags_.emplace(picture.name, picture).second)
      engine::Log::Warning("LanguageController: a second language picture is named \"" + picture.name +
                           "\"; the first is kept.");
  }
}

}  // namespace Game::Scripts::Controllers
