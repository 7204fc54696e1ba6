#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}
namespace Game::Scripts::Models {
struct TeamData;
}

namespace Game::Scripts::Controllers {

class MatchController;

/// An authored template with the stable id its instances carry.
struct IdentifiedTemplate {
  /// The id written in the template's data.
  std::string Id;
  /// The template; shared with whoever spawns it.
  std::shared_ptr<const engine::Template> Prefab;
};

/// Owns the scene's playing fields and obstacles and builds each match's stage: the field of the player's world
/// (never the previous world's), an obstacle once the player is past the configured level (from the second pass
/// through the list on, never one already met in the world), and the match for the lineup. The scene's one
/// controller; the scene content sets the lists before it is created.
class SceneController final : public Qelvane::Plugins::Utility::SingletonBehaviour<SceneController> {
 public:
  SceneController();
  ~SceneController() override;

  /// The playing fields, each with a GameFieldBehaviour on its root.
  std::vector<IdentifiedTemplate> Fields;
  /// The obstacles.
  std::vector<IdentifiedTemplate> Obstacles;

  /// Raised after a new match was built.
  engine::EventView<> MatchPrepared() { return matchPrepared_.View(); }

  /// Builds the field and the obstacle of the player's world and level, then the match for the lineup.
  void PrepareForMatch(const Models::TeamData& playerData, const Models::TeamData& bot1Data,
                       const Models::TeamData& bot2Data);

  /// The current field's human shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Player() const;
  /// The current field, or null; valid until the end of the frame.
  Behaviours::Field::GameFieldBehaviour* GameField() const;
  /// The obstacle placed on the current field, or null; valid until the end of the frame.
  engine::GameObject* Obstacle() const;
  /// Number of fields.
  int FieldCount() const { return static_cast<int>(Fields.size()); }
  /// The match built for the prepared lineup, or null before the first.
  MatchController* Match() const { return matchController_.get(); }

 private:
  /// Replaces the field and the obstacle by those of the player's world and level.
  void SetGameField();
  /// The field of the player's world among the fields other than the previous world's.
  const IdentifiedTemplate& FetchUniqueWorld() const;
  /// The obstacle of the player's level, skipping from the second pass on those met in the world.
  const IdentifiedTemplate& FetchUniqueObstacle() const;

  engine::Event<> matchPrepared_;
  engine::Ref<Behaviours::Field::GameFieldBehaviour> currentField_;
  engine::Ref<engine::GameObject> currentObstacle_;
  std::unique_ptr<MatchController> matchController_;
  Qelvane::Plugins::QelLog::QelLog Log{"SceneController", Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Controllers
