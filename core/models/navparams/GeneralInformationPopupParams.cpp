/*
 * Builds a popup request from fixed queueing options passed to the base and the caller's values,
 * which are moved in once the button count has been accepted.
 */
#include "core/models/navparams/GeneralInformationPopupParams.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Game::Scripts::Models::NavParams {

GeneralInformationPopupParams::GeneralInformationPopupParams(std::string title,
                                                             std::optional<engine::ui::Sprite> icon,
                                                             bool isClosable,
                                                             std::vector<CustomizableButtonParams> buttonsParams)
    : PopupParams(kContentType, Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue, {}, false, true) {
  // Checked before the members are filled: zero to three buttons pass, while four throw from the
  // constructor, so no caller ever holds the half-built request.
  if (buttonsParams.size() > kMaxButtons) {
    std::string message = "The general information popup shows at most 3 buttons; ";
    message += std::to_string(buttonsParams.size());
    message += " were given.";
    throw std::out_of_range(message);
  }
  Title = std::move(title);
  Icon = std::move(icon);
  IsClosable = isClosable;
  Buttons = std::move(buttonsParams);
}

}  // namespace Game::Scripts::Models::NavParams
