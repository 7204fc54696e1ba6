#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// The share of the target a progress fills: 0 to 1 and beyond when passed. A target of 0 asks for nothing, so it
/// is full at once.
float QuestFill(int progress, int total);
/// "progress/total" with the progress held to 0..total.
std::string QuestProgressText(int progress, int total);
/// The quest's text in the current language: the term "InGameQuests/" plus the part of the id before its first
/// "_", whose parameter of that name receives the goal. The parameter is also set on the hub's shared store.
std::string GetQuestTranslated(const std::string& questId, const std::string& questGoal);

/// One row of the quest panel: the quest's text, its progress as text and as a fill, its reward, and either the
/// in-progress or the claimed look. After a match it fills from the progress the quest had when the match began;
/// a fill that reaches the end claims the set's rewards.
class QuestInfoBehaviour : public engine::Component {
 public:
  /// Seconds the fill takes to grow to a completed quest's progress.
  static constexpr float kFillSeconds = 0.7f;

  engine::Ref<engine::ui::Text> QuestDescriptionText;
  engine::Ref<engine::ui::Text> QuestProgressAmountText;
  engine::Ref<engine::ui::Text> QuestRewardAmountText;
  engine::Ref<engine::ui::Image> QuestRewardImage;
  /// Shows the progress as its fill amount.
  engine::Ref<engine::ui::Image> QuestFillImage;
  engine::Ref<engine::GameObject> InProgressGameObject;
  engine::Ref<engine::GameObject> ClaimedGameObject;

  /// Shows the quest at a progress: its text for the target, the progress text and the fill, and the reward.
  void SetInitialValues(const std::string& questDescription, int questTotalAmount, int questProgressAmount,
                        int questRewardAmount);
  /// Moves to the quest's progress now: a completed quest fills over kFillSeconds and then claims the rewards and
  /// shows its claimed look; any other shows the progress at once.
  void SetFinalValues(int questProgressAmount, int questTotalAmount);
  /// The claimed look when claimed, the in-progress look otherwise.
  void ToggleRewardClaimContainers(bool claimed);

  static inline Qelvane::Plugins::QelLog::QelLog Log{"QuestInfoBehaviour", Qelvane::Plugins::QelLog::DebugLevels::Info};

 private:
  void SetProgressText(int progress, int total);
};

}  // namespace Game::Scripts::Views::Elements
