#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

/// The main menu's starter-pack button, on a holder whose button object it shows and hides: shown while
/// "spEnabled" is on, the world has reached "starterPackDisplayLevel" and the offer is not owned (the regional VIP
/// pack once the premium shop is up, else the ad-free state). It shows the offer's countdown and opens the premium
/// or the plain starter pack; when that panel closes the main menu opens again, counting up the pack's coins when
/// the pack was taken. It follows the "Level" stat (below the threshold world) and "UnlockedPacks" from its creation
/// to its destruction, and the language while it is enabled.
class StarterPackButtonElement final : public engine::Component {
 public:
  /// Raised first whenever the button is tapped.
  static engine::EventView<> Clicked();

  /// The button itself, shown and hidden; the countdown runs only while it shows.
  engine::Ref<engine::GameObject> ButtonObject;
  engine::Ref<engine::ui::Text> OfferRemainingTimeText;
  /// The offer line in three sizes, for the scripts that need more room or more weight.
  engine::Ref<engine::ui::Text> BoldLargeText;
  engine::Ref<engine::ui::Text> LargeText;
  engine::Ref<engine::ui::Text> NormalText;
  /// The one of the three picked for the current language.
  engine::Ref<engine::ui::Text> OfferText;

  /// Shows or hides the button by the rules above.
  void SetActivation();
  /// Raises Clicked and opens the starter pack in place of the current panel.
  void OnClick();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static bool ShouldShow();
  void OnLevelChanged();
  void PickOfferText();

  engine::Subscription levelChanged_;
  engine::Subscription packsChanged_;
  engine::Subscription languageChanged_;
};

}  // namespace Game::Scripts::Views::Elements
