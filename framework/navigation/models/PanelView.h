#pragma once

#include <functional>
#include <memory>

#include "framework/log/QelLog.h"
#include "framework/navigation/models/ContentBase.h"
#include "framework/navigation/models/PanelTransitionType.h"

namespace engine::ui {
class Image;
}

namespace Qelvane::Plugins::QelNavigation::Models {

class PanelParams;

/// Base of every panel. It plays its entering transition when opened and its leaving one when closed (none, slide,
/// or a crossfade through the request's transition image), all on the unscaled clock. A concrete panel's Close
/// hides it (the base Close) and then reports closed (OnClosed).
class PanelView : public ContentBase {
 public:
  PanelView() = default;

  /// How the panel replacing this one enters; set by the panel manager's ChangePanel before this one leaves.
  PanelTransitionType NextTransitionType = PanelTransitionType::None;

  /// The request it was opened with; null before its first open.
  const std::shared_ptr<PanelParams>& Parameters() const { return parameters_; }
  /// A shallow copy of that request, to come back to this panel later; null before its first open.
  std::shared_ptr<PanelParams> GetParameters() const;
  /// Changes how it will leave.
  void ChangeTransition(PanelTransitionType transitionType);

  using ContentBase::Open;
  /// The base open; a concrete panel overrides it to read its own request.
  virtual void Open(const std::shared_ptr<PanelParams>& params);
  /// Keeps the request, opens, and runs the entering transition, which ends in OnOpened.
  void OpenPanel(const std::shared_ptr<PanelParams>& params);
  /// Runs the leaving transition for its own transition and NextTransitionType, which ends in Close.
  void ClosePanel();

 private:
  /// One transition step; it calls next when the chain may go on.
  using Step = std::function<void(std::function<void()> next)>;
  struct TransitionChain;

  static std::shared_ptr<TransitionChain>& Pending(std::shared_ptr<TransitionChain>& chain);
  Step FadeOutStep();
  Step FadeInStep();
  Step SlideInStep();
  Step SlideOutStep();
  /// The request's transition image; null, with an error, when it has none.
  engine::ui::Image* TransitionImage();
  void CleanupOpening();
  void CleanupClosing();

  std::shared_ptr<PanelParams> parameters_;
  // A transition still under way takes further steps after its own; each is let go once the panel reported.
  std::shared_ptr<TransitionChain> openingTransition_;
  std::shared_ptr<TransitionChain> closingTransition_;
  QelLog::QelLog log_{"PanelView", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
