/*
 * Resolves country codes to flag sprites and draws random codes from the same map, falling back to
 * a default instead of failing.
 */
#include "leagues/CountryFlagsContainer.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Game::Scripts::Models {

const engine::ui::Sprite& CountryFlagsContainer::GetFlag(const std::string& countryCode) const {
  std::string code = countryCode;
  if (code.empty()) {
    engine::Log::Error("Country Code is NULL or EMPTY!!!");
    code = kUnknownCode;
  }
  const auto flag = Flags.find(code);
  // The reference points into this container, so it must not outlive it.
  return flag != Flags.end() ? flag->second : DefaultFlag;
}

std::string CountryFlagsContainer::GetRandomCountryCode() const {
  if (Flags.empty()) {
    engine::Log::Error("CountryFlagsContainer: no flags to pick a country code from.");
    return kUnknownCode;
  }
  auto pick = Flags.begin();
  // Map iterators cannot jump, so the pick is walked to, in time linear in the map's size.
  std::advance(pick, engine::Random::Global().Range(0, static_cast<int>(Flags.size())));
  return pick->first;
}

}  // namespace Game::Scripts::Models
