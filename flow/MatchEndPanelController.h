#pragma once

#include "flow/ScreenQueue.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The end-of-match screen queue: the panels shown one after the other once a match has ended (the result panel,
/// and whatever other screens register while the sequence runs). A screen that leaves the current panel registers
/// that panel, so the sequence comes back to it.
class MatchEndPanelController : public ScreenQueue<MatchEndPanelController>,
                                public Qelvane::Plugins::Utility::Singleton<MatchEndPanelController> {
 public:
  /// The queue's name and its logger's.
  static constexpr const char* kName = "MatchEndPanelController";

  /// The panel manager's Closed while the queue follows closings: opens the next waiting screen.
  void PanelOnClosed(const std::string& contentType) { HandleClosed(contentType); }
  /// Sets BonusCoinAmount of every waiting result-panel request (coins granted while the sequence runs, so the
  /// result panel shows the balance without them).
  void UpdateGameOverPanelParams(int extraCoin);

 private:
  friend class Qelvane::Plugins::Utility::Singleton<MatchEndPanelController>;
  MatchEndPanelController() = default;
};

}  // namespace Game::Scripts::Controllers
