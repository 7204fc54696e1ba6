#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/navigation/models/OverlayView.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views {

/// The "LoadingOverlay": asks the player to wait while the game talks to the backend, prepares a popup or
/// loads a video.
class LoadingOverlay final : public Qelvane::Plugins::QelNavigation::Models::OverlayView {
 public:
  /// The term of its message.
  static constexpr const char* kPleaseWaitTerm = "Overlays/PleaseWait";

  /// Shows the message on one line.
  engine::Ref<engine::ui::Text> PleaseWaitText;

  /// The base open, then the message in the current language with tabs and line breaks as spaces.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) override;
};

}  // namespace Game::Scripts::Views
