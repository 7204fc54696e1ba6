#pragma once

#include <memory>
#include <string>

#include "economy/QelRewardPopupBase.h"
#include "engine/base/Event.h"

namespace Game::Scripts::Views {

/// The game's reward popup, shown under "QelRewardPopup": league and push-reward texts, short amounts, and the
/// coins paid when the player confirms. Confirming claims the reward's record first and pays only when the claim
/// found it, and the coins' save holds the claim, so a reward is paid once. Closing without confirming pays
/// nothing and leaves a saved reward for the next notification.
class ClaimRewardPopup final : public Qelvane::Plugins::QelRewards::QelRewardPopupBase {
 public:
  /// Term keys of the texts.
  static constexpr const char* kGlobalLeagueCompletedTerm = "Popups/GlobalLeagueCompleted";
  static constexpr const char* kRegionalLeagueCompletedTerm = "Popups/RegionalLeagueCompleted";
  static constexpr const char* kLeagueCompletedTerm = "LeagueTexts/LeagueEndText";
  static constexpr const char* kLeagueRankTerm = "LeagueTexts/LeagueRankText";
  static constexpr const char* kNotificationTitleTerm = "InGameTextsFetch/GetRewardText";
  static constexpr const char* kNotificationMessageTerm = "PushNotifications/PushNotificationRewardMessage";

  /// Opens, follows language changes, hides the close button while it grows in (to 0.95 of full size), then
  /// shows the reward.
  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// Pays the reward once, then closes.
  void ConfirmAndClose() override;
  /// Amounts above 1000 floored to hundreds, then shortened ("1.2k").
  std::string GetRewardFormatted(int reward) override;
  /// The request's own message, else the push reward's or the league rank's.
  std::string GetMessageText(const Qelvane::Plugins::QelRewards::QelRewardPopupParams& params) override;
  /// The request's own title, else the push reward's or the league mode's.
  std::string GetTitleText(const Qelvane::Plugins::QelRewards::QelRewardPopupParams& params) override;
  /// The base close, then stops following language changes.
  void Close() override;
  /// The base close at once, then stops following language changes.
  void ClosePopupNow() override;

 private:
  void Grant();
  void OnLocalize();

  std::shared_ptr<Qelvane::Plugins::QelRewards::QelRewardPopupParams> params_;
  engine::Subscription languageChanged_;
};

}  // namespace Game::Scripts::Views
