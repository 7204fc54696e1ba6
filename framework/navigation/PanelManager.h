#pragma once

#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/models/NavigationType.h"
#include "framework/navigation/models/PanelTransitionType.h"

namespace engine::ui {
class Image;
}

namespace Qelvane::Plugins::QelNavigation {

namespace Models {
class PanelParams;
class PanelView;
}  // namespace Models

/// Keeps one panel (a full-screen screen) active. A change closes the active panel with its leaving transition and,
/// one physics step (real time) after it reported closed, opens the next with its entering one; with no panel
/// active the next opens at once. Queued popups are held from the start of a change until the new panel's entering
/// transition has ended. Panels do not queue here: the game flow's panel queues do that.
class PanelManager : public ContentManagerBase {
 public:
  /// The full-screen image every crossfade fades, handed to each panel it opens.
  engine::Ref<engine::ui::Image> FadeInOutBackgroundImage;

  /// The active view as a panel; null when none is open. Valid until the end of the frame.
  Models::PanelView* ActivePanelView() const;

  /// Open of a request built from the arguments.
  Models::ContentBase* Open(const std::string& contentType, Models::NavigationType navigationType,
                            Models::PanelTransitionType transitionType);
  /// Open with the request's transition set first.
  Models::ContentBase* Open(const std::shared_ptr<Models::PanelParams>& params,
                            Models::PanelTransitionType transitionType);
  /// Opens the panel and returns it. With a panel active, a request without transition is refused (logged, null);
  /// one with a transition opens over it, leaving the old panel as it is.
  virtual Models::ContentBase* Open(const std::shared_ptr<Models::PanelParams>& params);

  /// Changes to the requested panel (see the class); nothing when a panel of that content type is active.
  void ChangePanel(const std::shared_ptr<Models::PanelParams>& params);
  /// ChangePanel with the request's transition set first.
  void ChangePanel(const std::shared_ptr<Models::PanelParams>& params, Models::PanelTransitionType transitionType);
  /// ChangePanel to a request built from the arguments.
  void ChangePanel(const std::string& contentType, Models::NavigationType navigationType,
                   Models::PanelTransitionType transitionType);

  /// The panel registered for the content type in the current variation; null (logged) when none is.
  Models::PanelView* GetPanelView(const std::string& contentType);

  /// Raises Closing and runs the active panel's leaving transition.
  void Close() override;
  /// Clears the active panel and raises Closed.
  void ContentClosed(bool isSuccess) override;

 private:
  QelLog::QelLog log_{"PanelManager", QelLog::DebugLevels::Info};
  /// The active view is asked for every frame: its cast is kept with the handle it was made for, so it is only
  /// read back while that very object is the active view.
  mutable engine::Handle castView_;
  mutable Models::PanelView* castPanel_ = nullptr;
};

}  // namespace Qelvane::Plugins::QelNavigation
