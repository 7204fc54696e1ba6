#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/base/Color.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/models/NavigationType.h"
#include "framework/navigation/models/PopupParams.h"
#include "framework/navigation/models/StackQueue.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Qelvane::Plugins::QelNavigation {

namespace Models {
class PopupView;
}

/// Shows popups over the active panel one at a time from a wait list. A request waits until no popup is open, no
/// panel change is running, no tutorial blocks it and the active panel allows it (or it is forced); then it opens at
/// the end of a frame. A request that cannot open now joins at the front. The manager dims the screen behind a
/// popup, blocks touches while it brings the next one up, and tells when the last popup has gone.
class PopupManager : public ContentManagerBase {
 public:
  /// Per panel content type, the popups allowed over it; a panel without an entry allows every popup. Authored.
  std::unordered_map<std::string, std::vector<std::string>> AllowedPopupsByPanel;
  /// Popup content types of which at most one may be open or waiting. Authored; empty by default.
  std::vector<std::string> NoDuplicateContentTypes;
  /// The dimming background behind popups; its colour is put back when it is hidden.
  engine::Ref<engine::ui::Image> BackgroundImage;
  /// Blocks touches while the next popup is being brought up.
  engine::Ref<engine::GameObject> PopupRaycastBlocker;
  /// While true no waiting popup opens; nothing in the game sets it.
  bool BlockedByTutorial = false;
  /// False while a panel change is running, so that no waiting popup opens during it.
  bool ShouldOpenPopup = true;

  /// A request was taken into the wait list.
  engine::EventView<> IncomingPopupScreen() { return incomingPopupScreen_.View(); }
  /// No popup is open and none waits.
  engine::EventView<> AllPopupsClosed() { return allPopupsClosed_.View(); }

  /// The active view as a popup; null when none is open. Valid until the end of the frame.
  Models::PopupView* ActivePopupView() const;
  /// The sorting order popups open with: the manager's canvas order plus 5.
  int CurrentOrder() const { return parentOrder_ + 5; }
  /// Whether no request waits.
  bool IsQueueStackEmpty() const { return queue_.Count() == 0; }

  /// Register of a request built from the arguments, not forced, with the background.
  void Register(const std::string& contentType,
                Models::NavigationType navigationType = Models::NavigationType::Queue,
                Models::PopupParams::OpeningAnimation customOpeningAnimation = {});
  /// Puts the request on the wait list (see the class); a no-duplicate content type already open or waiting is
  /// refused (logged).
  void Register(const std::shared_ptr<Models::PopupParams>& params);
  /// Open of a request built from the arguments, not forced, with the background.
  Models::ContentBase* Open(const std::string& contentType,
                            Models::NavigationType navigationType = Models::NavigationType::Queue);
  /// Opens at once, past the wait list and its checks, and returns the popup; null when it did not open. A popup
  /// already open stays on screen.
  Models::ContentBase* Open(const std::shared_ptr<Models::PopupParams>& params);
  /// Close, unless a popup of another content type is active (logged).
  void Close(const std::string& contentType);
  /// Raises Closing and closes the active popup with its animation. A popup already closing is left to finish.
  void Close() override;
  /// CloseNow, unless a popup of another content type is active (logged).
  void CloseNow(const std::string& contentType);
  /// Raises Closing and closes the active popup at once.
  void CloseNow();
  /// Forwards to the active popup's CloseButtonClicked.
  void CloseButtonClicked();
  /// Clears the active popup and, one physics step later (real time), updates the background and opens the next.
  void ContentClosed(bool isSuccess) override;

  /// The popup registered for the content type in the current variation; null (logged) when none is.
  Models::PopupView* GetPopupView(const std::string& contentType);
  /// Drops every waiting request.
  void EmptyQueue() { queue_.Clear(); }
  /// Whether a request of that content type waits.
  bool ExistsInQueue(const std::string& contentType) const;
  /// Whether a request is given, a panel is active, that panel has an allow-list and the list does not name it.
  bool IsBlacklisted(const Models::PopupParams* params) const;
  /// Shows the background for an open or next popup (only when show is set), else puts its colour back and hides
  /// it and the touch blocker.
  void UpdateBackground(bool show);

 protected:
  void OnStart() override;

 private:
  bool ShouldOpen(bool shouldRegisterForPanelOpen);
  engine::Routine OpenFromQueue(bool skipAnimations);
  void RestartOpenFromQueue(bool skipAnimations);
  void StopOpenFromQueue();
  void SetRaycastBlockerActive(bool active);
  bool IsNoDuplicate(const std::string& contentType) const;

  Models::StackQueue<Models::PopupParams> queue_;
  int parentOrder_ = 0;
  engine::Color backgroundColor_;
  std::string openFromQueueKey_;
  engine::Subscription panelOpened_;
  engine::Subscription panelAnimationsFinished_;
  engine::Event<> incomingPopupScreen_;
  engine::Event<> allPopupsClosed_;
  QelLog::QelLog log_{"PopupManager", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelNavigation
