#pragma once

#include <optional>
#include <string>
#include <utility>

#include "economy/QelRewardPopupParams.h"

namespace Game::Scripts::Models::NavParams {

/// A reward popup request that may replace the popup's own title and message.
class GameRewardPopupParams : public Qelvane::Plugins::QelRewards::QelRewardPopupParams {
 public:
  /// The title and message shown in place of the reward popup's own.
  struct PopupTextViewContent {
    /// The popup's title.
    std::string Title;
    /// The popup's message.
    std::string Message;
  };

  /// A request showing the reward, with the popup's own texts unless an override is given.
  explicit GameRewardPopupParams(Qelvane::Plugins::QelRewards::RewardData reward,
                                 std::optional<PopupTextViewContent> contentOverride = std::nullopt)
      : QelRewardPopupParams(std::move(reward)), contentOverride_(std::move(contentOverride)) {}

  /// The texts shown in place of the popup's own; none when the popup shows its own.
  const std::optional<PopupTextViewContent>& ContentOverride() const { return contentOverride_; }

 private:
  std::optional<PopupTextViewContent> contentOverride_;
};

}  // namespace Game::Scripts::Models::NavParams
