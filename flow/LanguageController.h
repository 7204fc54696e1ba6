#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/ui/Sprite.h"
#include "flow/Nationality.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The authored map from a nationality to its language code; entries keep their authored order.
using CountryCodeDictionary = engine::OrderedMap<Models::Nationality, std::string>;

/// Relates the bots' nationalities to the localization's language codes and keeps the language flag pictures by
/// name (each picture's name is the language code it stands for). The scene's one controller.
class LanguageController final : public Qelvane::Plugins::Utility::SingletonBehaviour<LanguageController> {
 public:
  /// Takes the authored codes and the pictures of the language flag folder.
  explicit LanguageController(CountryCodeDictionary countryCodes = {},
                              std::vector<engine::ui::Sprite> languagePictures = {})
      : countryCodes_(std::move(countryCodes)), languagePictures_(std::move(languagePictures)) {}

  /// The nationality of the first entry, in authored order, whose code is exactly code (case-sensitive); Brazil
  /// when none is.
  Models::Nationality GetNationalityByCode(std::string_view code) const;
  /// The nationality-to-code map.
  const CountryCodeDictionary& CountryCodes() const { return countryCodes_; }
  /// The flag pictures by name, rebuilt each time the controller is enabled; of two pictures with one name the
  /// first is kept.
  const engine::OrderedMap<std::string, engine::ui::Sprite>& CountryFlags() const { return countryFlags_; }

 protected:
  void OnEnable() override;

 private:
  CountryCodeDictionary countryCodes_;
  std::vector<engine::ui::Sprite> languagePictures_;
  engine::OrderedMap<std::string, engine::ui::Sprite> countryFlags_;
};

}  // namespace Game::Scripts::Controllers
