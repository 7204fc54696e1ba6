#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/StackQueue.h"

namespace Game::Scripts::Controllers {

/// A queue of full-screen panels shown one after the other: screens register first, Start changes the current
/// panel to the front one, and every panel that closes afterwards opens the next, until none waits. Both screen
/// queues of the game flow (after a match, and on the way home) are this one mechanism; Derived names the queue
/// and its logger. Main thread only.
template <class Derived>
class ScreenQueue {
 public:
  using PanelParams = Qelvane::Plugins::QelNavigation::Models::PanelParams;
  using Queue = Qelvane::Plugins::QelNavigation::Models::StackQueue<PanelParams>;

  /// Empties the waiting screens; called once at bring-up.
  void Initialize() { stackQueue_.Clear(); }

  /// Adds waiting screen parameters by their navigation type: Stack at the front, Queue at the back; anything
  /// else, or no parameters, is ignored (logged). Allowed while started: such a screen opens at the next close.
  void Register(const std::shared_ptr<PanelParams>& panelParams) {
    using Qelvane::Plugins::QelNavigation::Models::NavigationType;
    if (panelParams == nullptr) {
      Log.Error("No panel parameters to register; ignored.");
      return;
    }
    switch (panelParams->NavigationType) {
      case NavigationType::Stack: stackQueue_.Push(panelParams); return;
      case NavigationType::Queue: stackQueue_.Enqueue(panelParams); return;
    }
    Log.Warning("Unknown navigation type; " + panelParams->ContentType + " is not registered.");
  }

  /// Changes the panel to the front screen and, while screens still wait, opens the next one each time a panel
  /// closes. Refused (logged) while started, and with nothing waiting.
  void Start() {
    if (started_) {
      Log.Error("ALREADY STARTED");
      return;
    }
    Qelvane::Plugins::QelNavigation::PanelManager* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
    if (stackQueue_.Count() == 0 || panels == nullptr) {
      Log.Error(panels == nullptr ? "No panel manager; no screen is opened."
                                  : "Start with no screen waiting; nothing is opened.");
      return;
    }
    started_ = true;
    panels->ChangePanel(stackQueue_.Pop());
    if (stackQueue_.Count() == 0) {
      Stop();
      return;
    }
    // Subscribed after the change, so the close of the panel it replaced, when it completes within the change,
    // is not taken for the close of the first screen.
    closed_ = panels->Closed().Subscribe([this](const std::string& contentType) { HandleClosed(contentType); });
  }

  /// Stops following panel closings; the screens still waiting stay for the next Start.
  void Stop() {
    started_ = false;
    closed_.Reset();
  }

  /// Whether the queue is following panel closings.
  bool Started() const { return started_; }
  /// The waiting screens, front first.
  const Queue& Waiting() const { return stackQueue_; }

  /// The queue's logger, threshold Debug, named after the queue.
  Qelvane::Plugins::QelLog::QelLog Log{Derived::kName, Qelvane::Plugins::QelLog::DebugLevels::Debug};

 protected:
  ScreenQueue() = default;

  /// A panel closed while the queue follows closings: opens the next waiting screen (the closed panel is already
  /// gone, so it is an open, not a change) and stops once none is left.
  void HandleClosed(const std::string&) {
    if (stackQueue_.Count() == 0) return;
    std::shared_ptr<PanelParams> next = stackQueue_.Pop();
    if (Qelvane::Plugins::QelNavigation::PanelManager* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
      panels->Open(next);
    if (stackQueue_.Count() == 0) Stop();
  }

 private:
  Queue stackQueue_;
  engine::Subscription closed_;
  bool started_ = false;
};

}  // namespace Game::Scripts::Controllers
