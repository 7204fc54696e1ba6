#pragma once

#include "flow/ScreenQueue.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The main-menu screen queue of the way home: a special offer when one is due, then the main menu.
class PanelQueueController : public ScreenQueue<PanelQueueController>,
                             public Qelvane::Plugins::Utility::Singleton<PanelQueueController> {
 public:
  /// The queue's name and its logger's.
  static constexpr const char* kName = "PanelQueueController";

  /// The panel manager's Closed while the queue follows closings: opens the next waiting screen.
  void OnPanelClosed(const std::string& contentType) { HandleClosed(contentType); }

 private:
  friend class Qelvane::Plugins::Utility::Singleton<PanelQueueController>;
  PanelQueueController() = default;
};

}  // namespace Game::Scripts::Controllers
