#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/base/Color.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/ContentManagerBase.h"

namespace engine::ui {
class Image;
}

namespace Qelvane::Plugins::QelNavigation {

namespace Models {
class OverlayParams;
class OverlayView;
}  // namespace Models

/// Shows overlays (short notices over everything: loading, no connection, ad not ready) over a background that
/// covers the screen. By content type only one opens at a time; a request object opens over an active overlay and
/// becomes the active one, the earlier one staying on screen.
class OverlayManager : public ContentManagerBase {
 public:
  /// Covers the screen behind an overlay; its colour is put back when it is hidden.
  engine::Ref<engine::ui::Image> BackgroundImage;

  /// The active view as an overlay; null when none is open. Valid until the end of the frame.
  Models::OverlayView* ActiveOverlayView() const;

  /// Opens the overlay with its close button, background and animation; refused (logged, null) while an overlay
  /// is active.
  Models::ContentBase* Open(const std::string& contentType);
  /// Opens the overlay and returns it; null when it is not registered.
  virtual Models::ContentBase* Open(const std::shared_ptr<Models::OverlayParams>& params);
  /// Raises Closing and closes the active overlay.
  void Close() override;
  /// Clears the active overlay and updates the background at once.
  void ContentClosed(bool isSuccess) override;
  /// Forwards to the active overlay's CloseButtonClicked.
  void CloseButtonClicked();
  /// The overlay registered for the content type in the current variation; null (logged) when none is.
  Models::OverlayView* GetOverlayView(const std::string& contentType);
  /// With no overlay active puts the background's colour back and hides it; otherwise shows it once, fully
  /// transparent when show is false.
  void UpdateBackground(bool show);

 protected:
  void OnStart() override;

 private:
  engine::Color backgroundColor_;
  QelLog::QelLog log_{"OverlayManager", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelNavigation
