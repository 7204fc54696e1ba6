#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Models {
struct TeamData;
}

namespace Game::Scripts::Views::Elements {

/// A team card: the team's name (plain text), its jersey's picture on the jersey's main colour and its country
/// flag. The level and rank texts are authored and left alone. The scene content sets the public fields.
class TeamInfoContainerElement final : public engine::Component {
 public:
  /// The card's content.
  engine::Ref<engine::GameObject> ContentContainer;
  /// The team's name.
  engine::Ref<engine::ui::Text> TeamNameText;
  /// The team's level.
  engine::Ref<engine::ui::Text> LevelText;
  /// The team's league rank.
  engine::Ref<engine::ui::Text> RankText;
  /// Tinted with the jersey's main colour.
  engine::Ref<engine::ui::Image> BackgroundImage;
  /// The team's country flag.
  engine::Ref<engine::ui::Image> FlagImage;
  /// The jersey's picture.
  engine::Ref<engine::ui::Image> TeamImage;
  /// Holds the rank text.
  engine::Ref<engine::GameObject> RankTextHolder;

  /// Shows the record's name, jersey and flag; isLeaderboardMatch changes nothing on the card.
  void Initialize(const Models::TeamData& record, bool isLeaderboardMatch);
};

}  // namespace Game::Scripts::Views::Elements
