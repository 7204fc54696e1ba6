#pragma once

#include <map>
#include <memory>

#include "economy/StarterPackPanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}
namespace Game::Scripts::Models {
struct VipPackData;
}

namespace Game::Scripts::Views::Panels {

/// The premium starter pack, "PremiumShopStarterPackPanel": the equipment offer of the player's regional VIP pack
/// with its coins and set bonus, offered from the main menu once the premium shop is up. It dresses the menu's
/// display character in the pack while it is open and puts the equipped hat and jersey back when it closes (the
/// pack's own once it was taken). Taking the pack needs a connection.
class PSStarterPackPanel final : public StarterPackPanel {
 public:
  static constexpr const char* kContentType = "PremiumShopStarterPackPanel";

  /// One authored look of the panel, picked by "psStarterPackStyle".
  struct Style {
    /// Shown while the style is active.
    engine::Ref<engine::GameObject> StyleObject;
    /// Where the countdown is written in this style.
    engine::Ref<engine::ui::Text> RemainingTimeText;
  };

  engine::Ref<engine::ui::Text> BonusTextUp;
  engine::Ref<engine::ui::Text> BonusTextDown;
  engine::Ref<engine::ui::Image> BallImage;
  engine::Ref<engine::ui::Image> BgImage;
  /// The authored styles by key.
  std::map<int, Style> Styles;

  /// The plain panel's opening, then the style, the dressed display character, the pack's coins, ball, prices and
  /// bonus.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// The plain panel's close, with the equipped hat and jersey back on the display character.
  void Close() override;

  /// The pack on offer; null before the first open or without a regional pack.
  const std::shared_ptr<const Models::VipPackData>& Pack() const { return pack_; }

 protected:
  /// Offline, the no-internet overlay opens and the panel stays; otherwise the equipment offer is taken and the
  /// panel closes.
  void TakePack() override;

 private:
  void ApplyStyle(int key);
  void DressDisplayCharacter();
  void ShowBonus();

  std::shared_ptr<const Models::VipPackData> pack_;
  Style activeStyle_;
};

}  // namespace Game::Scripts::Views::Panels
