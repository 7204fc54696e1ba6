#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "flow/MatchStatistics.h"
#include "framework/navigation/models/PanelView.h"

namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Views::Panels {

/// The result screen that closes every match (content type "GameOverPanel"). So far it keeps the match it shows,
/// offers Home and Continue once it has opened, and tells whoever listens when the application quits on a match
/// that was not won.
class GameOverPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// Real seconds between a Home or Continue click and its event, while the buttons hide.
  static constexpr float kButtonActionDelay = 0.3f;

  /// Raised when the application quits while the screen shows a match that was not won.
  static engine::EventView<> RematchOptionsExpired() { return rematchOptionsExpired_.View(); }
  /// Raised 0.3 s (real time) after a Home click, or a Continue click on a win that completes a late world.
  static engine::EventView<> HomeButtonClicked() { return homeButtonClicked_.View(); }
  /// Raised 0.3 s (real time) after a Continue click that leads straight into the next match.
  static engine::EventView<> ContinueButtonClicked() { return continueButtonClicked_.View(); }

  /// The button home (authored; its click calls OnHomeButtonClicked).
  engine::Ref<Elements::ButtonElement> HomeButton;
  /// The button on to the next match (authored; its click calls OnContinueButtonClicked).
  engine::Ref<Elements::ButtonElement> ContinueButton;

  /// The match shown: a copy of the request's statistics, taken when the screen opens.
  const Models::MatchStatistics& MatchResultsStats() const { return matchResultsStats_; }

  using PanelView::Open;
  /// Takes the match from a result-screen request and follows the application's quit while open.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides the screen, stops following the quit and reports closed.
  void Close() override;

  /// Home: both buttons stop taking presses and hide, and HomeButtonClicked follows 0.3 s later.
  void OnHomeButtonClicked();
  /// Continue: as Home when the win completes a world from which the game returns to the menu; otherwise the
  /// buttons hide and ContinueButtonClicked follows 0.3 s later.
  void OnContinueButtonClicked();
  /// Whether Continue leads home: the shown win completes its world, at or past the configured return world.
  bool ShouldReturnToMainMenu() const { return shouldReturnToMainMenu_; }

 protected:
  void OnQuit() override;

 private:
  void OnApplicationQuit();
  /// The buttons the panel hides before it leaves: home, then continue.
  std::vector<Elements::ButtonElement*> AnimationToggleButtons() const;
  /// Hides every button with its animation and raises the event 0.3 s of real time later.
  void LeaveWith(engine::Event<>& clicked);

  static inline engine::Event<> rematchOptionsExpired_;
  static inline engine::Event<> homeButtonClicked_;
  static inline engine::Event<> continueButtonClicked_;
  Models::MatchStatistics matchResultsStats_;
  engine::Subscription applicationQuit_;
  bool expiryReported_ = false;
  bool shouldReturnToMainMenu_ = false;
  bool buttonsInitialized_ = false;
};

}  // namespace Game::Scripts::Views::Panels
