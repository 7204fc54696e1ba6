#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "flow/MatchStatistics.h"
#include "framework/navigation/models/PanelView.h"

namespace Game::Scripts::Views::Panels {

/// The result screen that closes every match (content type "GameOverPanel"). So far it keeps the match it shows
/// and tells whoever listens when the application quits on a match that was not won.
class GameOverPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// Raised when the application quits while the screen shows a match that was not won.
  static engine::EventView<> RematchOptionsExpired() { return rematchOptionsExpired_.View(); }

  /// The match shown: a copy of the request's statistics, taken when the screen opens.
  const Models::MatchStatistics& MatchResultsStats() const { return matchResultsStats_; }

  using PanelView::Open;
  /// Takes the match from a result-screen request and follows the application's quit while open.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides the screen, stops following the quit and reports closed.
  void Close() override;

 protected:
  void OnQuit() override;

 private:
  void OnApplicationQuit();

  static inline engine::Event<> rematchOptionsExpired_;
  Models::MatchStatistics matchResultsStats_;
  engine::Subscription applicationQuit_;
  bool expiryReported_ = false;
};

}  // namespace Game::Scripts::Views::Panels
