#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// A row of setting buttons that slides open and shut behind a dropdown button. The row always slides to
/// one of two fixed places (its start, or the start plus ChangeAmount), a new slide replaces a running one,
/// and the row's buttons take presses again only once the last slide has ended. Any popup opening closes it.
class DropdownMenuElement : public engine::Component {
 public:
  /// The button that opens and closes the row; its click calls OnClick (authored).
  engine::Ref<ButtonElement> DropdownButton;
  /// The sliding row.
  engine::Ref<engine::ui::RectTransform> ButtonsContainer;
  /// The buttons in the row; a click on any closes the row.
  std::vector<engine::Ref<engine::ui::Button>> Buttons;
  /// How far the row moves when it opens, in canvas units.
  engine::ui::Vector2 ChangeAmount{0.0f, 0.0f};
  /// Seconds and ease of the opening slide.
  float OpenDuration = 0.2f;
  engine::tween::Ease OpenEase = engine::tween::Ease::OutQuad;
  /// Seconds and ease of the closing slide.
  float CloseDuration = 0.2f;
  engine::tween::Ease CloseEase = engine::tween::Ease::InQuad;

  /// Whether a slide is running.
  bool Animating() const { return animating_; }
  /// Whether the row is open or opening.
  bool DropdownOpened() const { return dropdownOpened_; }

  /// The dropdown button was clicked: ignored during a slide, else opens a closed row or closes an open one.
  void OnClick();
  /// Slides the row open or shut from where it is, replacing a running slide.
  void AnimateSettings(bool open);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnPopupOpen(const std::string& contentType);
  void SetButtonsInteractable(bool interactable);
  void SlideEnded();

  engine::Subscription popupOpened_;
  std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::ui::ListenerId>> clickHandlers_;
  engine::tween::Tween slide_;
  engine::ui::Vector2 initialPosition_{0.0f, 0.0f};
  bool animating_ = false;
  bool initialized_ = false;
  bool dropdownOpened_ = false;
};

}  // namespace Game::Scripts::Views::Elements
