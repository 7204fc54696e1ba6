#pragma once

#include <memory>

#include "framework/log/QelLog.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/StackQueue.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The end-of-match screen sequence: the panels to show one after the other once a match has ended. Screens
/// register here first; a screen that leaves the current panel registers that panel so the sequence can come
/// back to it.
class MatchEndPanelController : public Qelvane::Plugins::Utility::Singleton<MatchEndPanelController> {
 public:
  using PanelParams = Qelvane::Plugins::QelNavigation::Models::PanelParams;

  /// Empties the waiting screens; called once at bring-up.
  void Initialize();
  /// Adds waiting screen parameters by their navigation type: Stack at the front, Queue at the back; anything
  /// else, or no parameters, is ignored (logged).
  void Register(const std::shared_ptr<PanelParams>& panelParams);
  /// The waiting screens, front first.
  const Qelvane::Plugins::QelNavigation::Models::StackQueue<PanelParams>& Waiting() const { return stackQueue_; }

  /// The sequence's logger, threshold Debug.
  Qelvane::Plugins::QelLog::QelLog Log{"MatchEndPanelController", Qelvane::Plugins::QelLog::DebugLevels::Debug};

 private:
  friend class Qelvane::Plugins::Utility::Singleton<MatchEndPanelController>;
  MatchEndPanelController() = default;

  Qelvane::Plugins::QelNavigation::Models::StackQueue<PanelParams> stackQueue_;
};

}  // namespace Game::Scripts::Controllers
