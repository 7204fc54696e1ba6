#pragma once

#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/models/PopupView.h"

namespace Qelvane::Plugins::QelNavigation::Models {

class AsyncPopupParams;
class OverlayView;

/// A popup that prepares its content before it shows. While InitializeContent runs, the popup manager's dimming
/// background and, when asked for, a loading overlay are up; once the content is ready the loading overlay closes
/// and the popup scales in. A preparation that outlasts the request's time limit closes the popup and its loading
/// overlay (checked every 0.1 s of real time).
class AsyncPopupView : public PopupView {
 public:
  /// The asynchronous request in use (a plain request wrapped without a time limit); null before its first open.
  const std::shared_ptr<AsyncPopupParams>& Parameters() const { return parameters_; }

  /// Starts the preparation; answers false, closing itself, when CheckRequiredConditions refuses.
  bool OpenPopup(const std::shared_ptr<PopupParams>& params) override;
  /// Before the content is ready also stops the preparation and closes the loading overlay it opened, when that is
  /// still the active overlay; then the animated close.
  void ClosePopup() override;
  /// The same, with the instant close.
  void ClosePopupNow() override;
  /// The base report, then the popup counts as opened.
  void OnOpened() override;
  /// Does nothing until the popup has opened.
  void CloseButtonClicked() override;

  /// Whether the popup may open; params is null when it was opened with a plain request. True here.
  virtual bool CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>& params);
  /// Prepares the content; here it waits one frame.
  virtual engine::Routine InitializeContent();

 protected:
  AsyncPopupView() = default;

 private:
  engine::Routine WaitTimer();
  void StopPreparation();
  /// The loading overlay this popup opened, while it is the active overlay; null otherwise.
  OverlayView* OwnLoadingOverlay() const;
  void OnContentPrepared(bool stopped);
  void OnLoadingOverlayClosed(const std::string& contentType);

  std::shared_ptr<AsyncPopupParams> parameters_;
  std::string contentRoutineKey_;
  std::string waitTimerKey_;
  bool contentReady_ = false;
  bool opened_ = false;
  engine::DateTime closeBy_;
  engine::Subscription loadingOverlayClosed_;
  engine::Ref<OverlayView> loadingOverlay_;
  QelLog::QelLog log_{"AsyncPopupView", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
