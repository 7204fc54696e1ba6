#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/navigation/models/ContentBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Qelvane::Plugins::QelNavigation::Models {

class PopupParams;

/// Base of every popup: it scales in (or plays the request's own opening animation), shows its close button once
/// opened, and scales out before it reports closed. Its tweens run on the scaled clock.
class PopupView : public ContentBase {
 public:
  /// The close button, if the popup has one.
  engine::Ref<engine::ui::Button> CloseButton;
  /// Scene objects shown and hidden with the close button.
  std::vector<engine::Ref<engine::GameObject>> CloseButtonElements;

  /// Opens (Open), hides the close button and plays the opening, which ends in OnOpened and the close button
  /// shown. Answers whether the popup is opening.
  virtual bool OpenPopup(const std::shared_ptr<PopupParams>& params);
  using ContentBase::Open;
  /// The base open; a concrete popup overrides it to read its own request.
  virtual void Open(const std::shared_ptr<PopupParams>& params);
  /// Hides the close button and scales out, then hides the popup and reports closed. A second close while it
  /// scales out does nothing, so the close is reported once.
  void Close() override;
  /// The animated Close.
  virtual void ClosePopup();
  /// Hides the close button and the popup and reports closed at once, ending a scale-out under way.
  virtual void ClosePopupNow();
  /// Asks the popup manager to close the active popup, when the close button exists and is shown.
  virtual void CloseButtonClicked();
  /// Shows or hides the close button and its elements; a shown button calls CloseButtonClicked.
  void SetCloseButtonVisibility(bool visible);
  /// Drops the caller's close callback.
  void CleanCloseCallback();
  /// Whether it is scaling out.
  bool IsClosing() const { return closing_; }

 protected:
  PopupView() = default;

 private:
  void FinishClose();

  engine::tween::Tween closeTween_;
  bool closing_ = false;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
