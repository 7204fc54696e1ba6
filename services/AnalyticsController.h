#pragma once

#include <string>

#include "services/QelAnalyticsController.h"

namespace Game::Scripts::Models {
struct MatchStatistics;
class QuestProgress;
class CustomizationItemData;
class UpgradeData;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Views::Elements {
class TutorialElement;
}

namespace Game::Scripts::Controllers {

/// The game's analytics: match ends, levels, quests, upgrades, item unlocks, screens, tutorial steps and ad starts,
/// on top of the reusable part. One instance, made on first use, started once by the root and kept for the whole
/// run; it unsubscribes when the run ends.
class AnalyticsController : public Qelvane::Plugins::QelAnalytics::QelAnalyticsController {
 public:
  /// The one instance, made on first use.
  static AnalyticsController& Instance();

  /// Starts the reusable part, then follows the game's events; the screens and item unlocks once the root is
  /// initialised. Destroy removes them all.
  void Initialize() override;

 private:
  AnalyticsController() = default;

  void FollowRootEvents();
  void OnLevelChanged();
  void OnMatchFinished(const Models::MatchStatistics& statistics);
  void OnQuestCompleted(const Models::QuestProgress& quest);
  void OnStatUpgrade(const Models::UpgradeData& upgraded);
  void OnTutorialCompleted(const Views::Elements::TutorialElement& step);
  void OnItemUnlocked(const Models::CustomizationItemData& item);
  void OnPanelOpened(const std::string& contentType);
  void OnPopupOpened(const std::string& contentType);
  void OnOverlayOpened(const std::string& contentType);
};

}  // namespace Game::Scripts::Controllers
