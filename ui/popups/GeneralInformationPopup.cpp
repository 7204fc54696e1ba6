/*
 * Fills a general-purpose popup from its request and puts it back afterwards. Open sets title,
 * icon and close button, ShowButtons binds one element per requested button, and a delayed
 * RebuildLayout fits the sizes to the new texts. OnClosed undoes the bindings with the ids in
 * boundActions_, whose entry i belongs to element i of Buttons. Each opening thus starts with no
 * action left from the one before.
 */
#include "ui/popups/GeneralInformationPopup.h"

#include <optional>
#include <string>

#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/buttons/CustomizableButtonElement.h"

namespace Game::Scripts::Views {
namespace {

using Models::NavParams::GeneralInformationPopupParams;

// Switches the whole game object, not just the component, and accepts null so that callers can
// pass an unset reference straight on.
void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->GetGameObject().SetActive(shown);
}

}  // namespace

void GeneralInformationPopup::OnCreate() {
  PopupView::OnCreate();
  // Open empties CloseButton for a request that cannot be closed; this copy lets the next opening
  // restore it.
  closeButton_ = CloseButton;
}

void GeneralInformationPopup::Open(
    const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) {
  PopupView::Open(params);
  IsSuccess = false;
  generalInformationPopupParams_ = std::dynamic_pointer_cast<GeneralInformationPopupParams>(params);
  if (!generalInformationPopupParams_) {
    engine::Log::Error("The general information popup was opened without its title, icon and buttons.");
    return;
  }
  const GeneralInformationPopupParams& request = *generalInformationPopupParams_;
  CloseButton = closeButton_;
  SetShown(closeButton_.Get(), request.IsClosable);
  // Hiding the object is not enough: with the inherited reference empty, code that works through
  // CloseButton finds no button either.
  if (!request.IsClosable) CloseButton = {};

  if (engine::ui::Image* icon = Icon.Get()) {
    if (request.Icon) icon->SetSprite(request.Icon);
    SetShown(icon, request.Icon.has_value());
  }
  if (engine::ui::Text* title = Title.Get()) {
    title->SetText(request.Title);
    if (request.Title.empty()) SetShown(title, false);
  }
  ShowButtons(request);
  // The texts' sizes are known only once they are laid out, so the layout is rebuilt a physics step later.
  Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this] { RebuildLayout(); }, std::nullopt, true);
}

void GeneralInformationPopup::ShowButtons(const GeneralInformationPopupParams& params) {
  // Everything is hidden first, so unused elements stay hidden: with two requested buttons and
  // three elements, the third does not show.
  SetButtonsShown(false);
  boundActions_.clear();
  for (size_t i = 0; i < params.Buttons.size(); ++i) {
    Elements::CustomizableButtonElement* button = i < Buttons.size() ? Buttons[i].Get() : nullptr;
    if (button == nullptr) {
      std::string message = "The general information popup has no button element ";
      message += std::to_string(i);
      message += " for the button '";
      message += params.Buttons[i].Text;
      message += "'.";
      engine::Log::Error(message);
      // Stops at the first gap instead of skipping it. A skipped element would shift the later ids
      // in boundActions_, and OnClosed would then clear them on the wrong buttons.
      break;
    }
    SetShown(button, true);
    button->SetText(params.Buttons[i].Text);
    button->SetColor(params.Buttons[i].Color);
    boundActions_.push_back(button->AddCustomAction(params.Buttons[i].Action));
  }
}

void GeneralInformationPopup::RebuildLayout() {
  // The content is rebuilt before the wrapper around it, so that the wrapper is fitted to the
  // content's new size.
  if (engine::ui::RectTransform* layout = LayoutRectTransform.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
  if (engine::ui::RectTransform* wrapper = WrapperRectTransform.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*wrapper);
}

void GeneralInformationPopup::OnClosed() {
  // The buttons are unbound before the close is reported, so that a caller who opens the popup again from its
  // close callback keeps the actions it has just bound.
  for (size_t i = 0; i < boundActions_.size() && i < Buttons.size(); ++i)
    if (Elements::CustomizableButtonElement* button = Buttons[i].Get()) button->ClearCustomAction(boundActions_[i]);
  boundActions_.clear();
  // Buttons and title are shown again because Open returns before it touches them when the request
  // has the wrong type.
  SetButtonsShown(true);
  SetShown(Title.Get(), true);
  PopupView::OnClosed();
}

void GeneralInformationPopup::SetButtonsShown(bool shown) {
  for (const engine::Ref<Elements::CustomizableButtonElement>& button : Buttons) SetShown(button.Get(), shown);
}

}  // namespace Game::Scripts::Views
