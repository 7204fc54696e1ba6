#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/models/CustomizableButtonParams.h"
#include "engine/ui/Sprite.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models::NavParams {

/// A request for the shared "GeneralInfoPopup": a title, an optional icon, whether it may be closed without a
/// button, and up to three buttons. It waits at the back of the popup queue, behind the dimming background.
class GeneralInformationPopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "GeneralInfoPopup";
  /// The popup has three button elements.
  static constexpr size_t kMaxButtons = 3;

  /// Throws std::out_of_range for more than kMaxButtons buttons, so that no request with buttons the popup
  /// cannot show is ever made.
  GeneralInformationPopupParams(std::string title, std::optional<engine::ui::Sprite> icon, bool isClosable,
                                std::vector<CustomizableButtonParams> buttonsParams);

  /// The popup's title; an empty one hides the title line.
  std::string Title;
  /// The icon under the title; none hides the icon.
  std::optional<engine::ui::Sprite> Icon;
  /// Whether the popup shows its close button; without it only a button's action can close the popup.
  bool IsClosable = false;
  /// Zero to three buttons, in display order.
  std::vector<CustomizableButtonParams> Buttons;
};

}  // namespace Game::Scripts::Models::NavParams
