#include "leagues/CountryFlagsContainer.h"

#include "engine/base/Log.h"

namespace Game::Scripts::Models {

const engine::ui::Sprite& CountryFlagsContainer::GetFlag(const std::string& countryCode) const {
  std::string code = countryCode;
  if (code.empty()) {
    engine::Log::Error("Country Code is NULL or EMPTY!!!");
    code = kUnknownCode;
  }
  const auto flag = Flags.find(code);
  return flag != Flags.end() ? flag->second : DefaultFlag;
}

}  // namespace Game::Scripts::Models
