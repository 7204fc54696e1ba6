#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Qelvane::Models {
enum class RewardedVideoResult : int;
}
namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}
namespace Game::Scripts::Models {
class NotEnoughCoinsPopupParams;
}

namespace Game::Scripts::Views {

/// The not-enough-coins popup, "NotEnoughCoinsPopup", opened for a price the balance did not cover. It offers
/// free coins for a rewarded video while the player has claims left today; one claim per opening. A watched video
/// pays the coins and counts the claim in one save; an aborted or failed one pays nothing and keeps the offer.
class NotEnoughCoinsPopup : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  static constexpr const char* kFirstPartTerm = "Popups/GetFirstPart";
  static constexpr const char* kSecondPartTerm = "Popups/GetSecondPart";

  /// The coins of one video claim: the reward setting with the income upgrade, rounded to whole coins (halves to
  /// the even neighbour).
  static int RewardAmount();
  /// Whether the player has video claims left today.
  static bool HasFreeClaimLeft();

  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> RewardedVideoButton;
  /// Holds the video offer; hidden once today's claims are used or this opening's claim was paid.
  engine::Ref<engine::GameObject> RewardedCoinsContainer;
  engine::Ref<engine::ui::Text> GetRewardedCoinsFirst;
  engine::Ref<engine::ui::Text> GetRewardedCoinsSecond;

  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  void ClosePopup() override;
  void ClosePopupNow() override;

  /// A watched video pays the claim once and hides the offer; any other result changes nothing.
  void RewardedVideoFinished(Qelvane::Models::RewardedVideoResult result);

  /// The request on display; null when the popup was opened without one.
  const std::shared_ptr<Models::NotEnoughCoinsPopupParams>& Parameters() const { return parameters_; }

 protected:
  /// Follows the video button, shows the offer when claims are left and sets the "coins" parameter.
  void PrepareVideoOffer();
  /// Writes the two offer texts with the parameters set.
  void ShowOfferTexts();

  /// After either close begins: stops following the video button.
  virtual void Dispose();

  std::shared_ptr<Models::NotEnoughCoinsPopupParams> parameters_;

 private:

  engine::Subscription videoFinished_;
};

}  // namespace Game::Scripts::Views
