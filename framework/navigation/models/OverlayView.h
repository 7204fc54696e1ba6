#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/navigation/models/ContentBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Qelvane::Plugins::QelNavigation::Models {

class OverlayParams;

/// Base of every overlay: it opens and closes at once or, when its request asks for it, with a scale animation on
/// the scaled clock; its close button shows once it has opened.
class OverlayView : public ContentBase {
 public:
  OverlayView() = default;

  /// The close button, if the overlay has one.
  engine::Ref<engine::ui::Button> CloseButton;
  /// Scene objects shown and hidden with the close button.
  std::vector<engine::Ref<engine::GameObject>> CloseButtonElements;

  /// The request it was opened with; null before its first open.
  const std::shared_ptr<OverlayParams>& Parameters() const { return parameters_; }

  /// Keeps the request, opens (Open), hides the close button and plays the opening, which ends in OnOpened and
  /// the close button shown.
  void OpenOverlay(const std::shared_ptr<OverlayParams>& params);
  using ContentBase::Open;
  /// The base open; a concrete overlay overrides it to fill its texts.
  virtual void Open(const std::shared_ptr<OverlayParams>& params);
  /// Hides the close button, scales out when animated, then hides the overlay and reports closed. A second close
  /// while it scales out does nothing.
  void Close() override;
  /// The virtual Close.
  void CloseOverlay();
  /// Asks the overlay manager to close the active overlay, when the close button exists and is shown.
  virtual void CloseButtonClicked();
  /// Shows or hides the close button and its elements; a shown button calls CloseButtonClicked.
  virtual void SetCloseButtonVisibility(bool visible);

 private:
  void FinishClose();

  std::shared_ptr<OverlayParams> parameters_;
  bool closing_ = false;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
