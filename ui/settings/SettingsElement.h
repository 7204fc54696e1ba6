#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// The settings bar: its button widens the bar to reveal a vibration button and a language button between
/// two brackets, and narrows it again. Closing the language chooser or disabling the bar closes it.
class SettingsElement : public engine::Component {
 public:
  /// Seconds the bar takes to widen, to narrow, and the revealed pieces take to move.
  static constexpr float kOpenDuration = 0.15f;
  static constexpr float kCloseDuration = 0.25f;
  static constexpr float kMoveDuration = 0.2f;

  /// The bar, whose width opens and closes (authored, as is everything below but the state).
  engine::Ref<engine::ui::HorizontalLayoutGroup> HorizontalLayoutGroup;
  std::optional<engine::ui::Sprite> VibrationOnSprite;
  std::optional<engine::ui::Sprite> VibrationOffSprite;
  engine::Ref<engine::ui::Image> VibrationImage;
  engine::Ref<engine::ui::RectTransform> VibrationRectTransform;
  engine::Ref<engine::ui::RectTransform> LanguageRectTransform;
  engine::Ref<engine::ui::RectTransform> LeftBracketRectTransform;
  engine::Ref<engine::ui::RectTransform> RightBracketRectTransform;
  engine::Ref<engine::ui::Button> SettingsButton;
  engine::Ref<engine::ui::Button> VibrationButton;
  engine::Ref<engine::ui::Button> LanguageButton;
  /// Local x of the revealed pieces while closed.
  float OffPosX = 0.0f;
  /// Local x of each revealed piece while open.
  float VibrationOnPosX = 0.0f;
  float LanguageOnPosX = 0.0f;
  float LeftBracketOnPosX = 0.0f;
  float RightBracketOnPosX = 0.0f;
  /// The bar's width closed and open, in canvas units.
  float HorizontalLayoutClosedWidth = 0.0f;
  float HorizontalLayoutOpenedWidth = 0.0f;

  /// Whether the bar is open or opening.
  bool Opened() const { return opened_; }
  /// Sets the open state without moving anything.
  void SetOpened(bool opened) { opened_ = opened; }

  /// Opens a closed bar or closes an open one; the three buttons wait until the width has arrived.
  void OnSettingsButtonClicked();
  /// Flips the player's vibration setting and shows it.
  void OnVibrationButtonClicked();
  /// Opens the "LanguagePopup" at once, in front of any waiting popup.
  void OnLanguageButtonClicked();

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClosed(const std::string& popupName);
  void ShowVibration();
  void SetButtonsInteractable(bool interactable);

  engine::Subscription popupClosed_;
  float horizontalLayoutShowLang_ = 0.0f;
  bool opened_ = false;
};

}  // namespace Game::Scripts::Views::Elements
