#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Game::Scripts::Quests {
struct QuestCollection;
}
namespace Game::Scripts::Controllers {
class QuestController;
}

namespace Game::Zintar::Content {

/// The quest catalogue as read: the templates by difficulty and each quest id's icon (a sprite name).
struct QuestCatalogue {
  std::shared_ptr<const ::Game::Scripts::Quests::QuestCollection> Collection;
  std::map<std::string, std::string> Icons;
};

/// Reads the quest catalogue file of the content folder: {"easy" | "medium" | "hard": [{"id", "kind": "ScoreGoal" |
/// "PlayMatch" | "CollectCoin" | "KnockDown", "target", "category" (0 to 255), "progress", "requireWin",
/// "requireStreak", "requireSlideShot", "icon": sprite name}]}, in authored order. A collect-coin quest's target is
/// set when it is drawn. An empty catalogue, with an error naming the file, when the file does not read; an entry
/// without an id or of an unknown kind is logged and left out.
QuestCatalogue LoadQuestCatalogue(const std::filesystem::path& relativePath);

/// The scene's quest controller with the catalogue of catalogue/Quests.json.
::Game::Scripts::Controllers::QuestController* CreateQuestController();

}  // namespace Game::Zintar::Content
