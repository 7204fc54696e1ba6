/*
 * Slides a row of buttons between its start place and an offset from it, and takes no presses
 * while the row moves. OnCreate records the start place and hooks up the popup event and the row's
 * buttons. Dropdown clicks, row clicks and opening popups all lead to AnimateSettings, and
 * SlideEnded unlocks the buttons afterwards. OnEnable puts the row back in its closed place
 * without a slide.
 */
#include "ui/settings/DropdownMenuElement.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

namespace nav = Qelvane::Plugins::QelNavigation;

void DropdownMenuElement::OnCreate() {
  if (nav::PopupManager* popups = nav::Nav::Popup())
    popupOpened_ = popups->Opened().Subscribe(GetHandle(), [this](const std::string& type) { OnPopupOpen(type); });
  if (engine::ui::RectTransform* row = ButtonsContainer.Get()) initialPosition_ = row->AnchoredPosition();
  for (const engine::Ref<engine::ui::Button>& ref : Buttons) {
    engine::ui::Button* button = ref.Get();
    if (button == nullptr) continue;
    // Each listener id is kept with its button so that OnDestroy can remove the listener, which
    // captures this.
    clickHandlers_.emplace_back(ref, button->OnClick().AddListener([this] { AnimateSettings(false); }));
  }
  initialized_ = true;
}

void DropdownMenuElement::OnEnable() {
  // Before OnCreate has run, initialPosition_ is still zero, and using it would move the row to
  // the wrong place.
  if (!initialized_) return;
  slide_.Kill();
  dropdownOpened_ = false;
  if (engine::ui::RectTransform* row = ButtonsContainer.Get()) row->SetAnchoredPosition(initialPosition_);
  // The slide was killed above, so its completion cannot be relied on to unlock the buttons; that
  // happens here.
  if (animating_) SlideEnded();
}

void DropdownMenuElement::OnDestroy() {
  slide_.Kill();
  for (auto& [ref, id] : clickHandlers_)
    if (engine::ui::Button* button = ref.Get()) button->OnClick().RemoveListener(id);
  clickHandlers_.clear();
  popupOpened_.Reset();
}

void DropdownMenuElement::OnClick() {
  if (animating_) return;
  if (ButtonElement* button = DropdownButton.Get()) button->SetEnabled(false);
  AnimateSettings(!dropdownOpened_);
}

void DropdownMenuElement::AnimateSettings(bool open) {
  engine::ui::RectTransform* row = ButtonsContainer.Get();
  // A slide still running is dropped where it is, so that its end neither re-enables the buttons early nor
  // leaves the row short of (or past) its place.
  slide_.Kill();
  animating_ = true;
  SetButtonsInteractable(false);
  dropdownOpened_ = open;
  // With no row there is no slide to wait for, so it ends at once; otherwise the dropdown button
  // that OnClick disabled would stay disabled.
  if (row == nullptr) {
    SlideEnded();
    return;
  }
  const engine::ui::Vector2 target = open ? initialPosition_ + ChangeAmount : initialPosition_;
  // The slide starts where the row stands now. If a close catches the row 60 units out of 100, t =
  // 0.5 puts it at 30, not at 50.
  const engine::ui::Vector2 from = row->AnchoredPosition();
  engine::Ref<engine::ui::RectTransform> rowRef = row;
  slide_ = engine::tween::Value(0.0f, 1.0f, open ? OpenDuration : CloseDuration,
                                [rowRef, from, target](float t) {
                                  if (engine::ui::RectTransform* rect = rowRef.Get())
                                    rect->SetAnchoredPosition(from + (target - from) * t);
                                })
               .SetEase(open ? OpenEase : CloseEase)
               .SetTarget(*this)
               .OnComplete([this] { SlideEnded(); });
}

void DropdownMenuElement::OnPopupOpen(const std::string& contentType) {
  (void)contentType;
  if (dropdownOpened_) AnimateSettings(false);
}

void DropdownMenuElement::SlideEnded() {
  animating_ = false;
  if (ButtonElement* button = DropdownButton.Get()) button->SetEnabled(true);
  SetButtonsInteractable(true);
}

void DropdownMenuElement::SetButtonsInteractable(bool interactable) {
  for (const engine::Ref<engine::ui::Button>& ref : Buttons)
    if (engine::ui::Button* button = ref.Get()) button->SetInteractable(interactable);
}

}  // namespace Game::Scripts::Views::Elements
