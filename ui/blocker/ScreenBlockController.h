#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/blocker/ScreenBlockType.h"

namespace engine::ui {
class Image;
}
namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdNetworkResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace Game::Scripts::Views::Elements {

/// Owns the full-screen touch blocker: BlockScreen turns it on until the first screen or ad event its flags
/// wait for, RemoveScreenBlock turns it off. The game's buttons announce blocks, but the game answers them
/// with nothing, so a click never blocks the screen.
class ScreenBlockController : public engine::Component {
 public:
  /// The blocking image, enabled while a block lasts (authored).
  engine::Ref<engine::ui::Image> ScreenBlocker;

  /// The flags of the block in force; after a lift only a left-over 1 (or 0).
  int CurrentBlockType() const { return currentBlockType_; }

  /// Enables the blocker until the first event that type's flags wait for; a block already in force is
  /// replaced. None (or 1) waits for nothing: only RemoveScreenBlock lifts it.
  void BlockScreen(ScreenBlockType type);
  /// Drops the awaited events and disables the blocker.
  void RemoveScreenBlock();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  /// A button announced a block; the game does not block for it.
  void OnScreenBlockNecessary(ScreenBlockType type);
  void OnPopupOpened(const std::string& contentType);
  void OnPanelOpened(const std::string& contentType);
  void OnOverlayOpened(const std::string& contentType);
  void OnAdStarted(Qelvane::Plugins::QelAd::AdFormat format, const std::string& adUnitKey);
  void OnAdRequestResult(Qelvane::Plugins::QelAd::AdFormat format, const std::string& adUnitKey,
                         Qelvane::Plugins::QelAd::AdNetworkResult result);

  engine::Subscription blockAnnounced_;
  engine::Subscription overlayOpened_;
  engine::Subscription adStarted_;
  engine::Subscription adRequestResult_;
  engine::Subscription panelOpened_;
  engine::Subscription popupOpened_;
  int currentBlockType_ = 0;
};

}  // namespace Game::Scripts::Views::Elements
