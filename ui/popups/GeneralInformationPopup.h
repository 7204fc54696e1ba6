#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "framework/navigation/models/PopupView.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Models::NavParams {
class GeneralInformationPopupParams;
}
namespace Game::Scripts::Views::Elements {
class CustomizableButtonElement;
}

namespace Game::Scripts::Views {

/// The "GeneralInfoPopup": a title, an optional icon and up to three buttons, each with the caption, colour
/// and action of its request. A request that is not closable gets no close button, so only a button's action
/// (which closes the popup through the popup manager) ends it. The buttons are bound on every opening and
/// unbound when the popup has closed.
class GeneralInformationPopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// The title line; hidden when the title is empty.
  engine::Ref<engine::ui::Text> Title;
  /// The icon under the title; hidden when the request has none.
  engine::Ref<engine::ui::Image> Icon;
  /// The rectangle around the laid-out content, rebuilt after the layout.
  engine::Ref<engine::ui::RectTransform> WrapperRectTransform;
  /// The laid-out content, rebuilt once the texts are known.
  engine::Ref<engine::ui::RectTransform> LayoutRectTransform;
  /// The button elements, in display order; the request's button i goes to element i.
  std::vector<engine::Ref<Elements::CustomizableButtonElement>> Buttons;

  /// The base open, then the request's title, icon, close button and buttons; a request that is no
  /// GeneralInformationPopupParams is logged and shows the popup as authored.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// Unbinds the buttons, shows every button element and the title again, then the base report.
  void OnClosed() override;

 protected:
  void OnCreate() override;

 private:
  void ShowButtons(const Models::NavParams::GeneralInformationPopupParams& params);
  void SetButtonsShown(bool shown);
  void RebuildLayout();

  engine::Ref<engine::ui::Button> closeButton_;
  std::shared_ptr<Models::NavParams::GeneralInformationPopupParams> generalInformationPopupParams_;
  /// Per bound button element, the id of the action it was given.
  std::vector<engine::ui::ListenerId> boundActions_;
};

}  // namespace Game::Scripts::Views
