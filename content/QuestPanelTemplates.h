#pragma once

#include <memory>

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// One row of the daily quests panel: the quest's text, its progress bar and text, and its coin reward, which gives
/// way to a tick once claimed.
std::shared_ptr<const engine::Template> MakeQuestRowTemplate();

/// The daily quests panel ("QuestPanel"): title, the time until new quests, the coin counter, three rows in a
/// column, the renew video and the OK button. Laid out for a landscape 1280 × 720 screen and a portrait one alike.
const engine::Template& QuestPanelTemplate();

}  // namespace Game::Zintar::Content
