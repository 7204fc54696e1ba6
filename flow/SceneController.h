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
class Light;
class Template;
}  // namespace engine
namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}
namespace Game::Scripts::Behaviours::Players {
class PlayerBodyBehaviour;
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
/// through the list on, never one already met in the world), and the match for the lineup. It also dresses the
/// stages with the player's ball, reshuffles the fields, and holds the scene's display character and its sun. The
/// scene's one controller; the scene content sets the lists and references before it is created.
class SceneController final : public Qelvane::Plugins::Utility::SingletonBehaviour<SceneController> {
 public:
  SceneController();
  ~SceneController() override;

  /// The playing fields, each with a GameFieldBehaviour on its root.
  std::vector<IdentifiedTemplate> Fields;
  /// The obstacles.
  std::vector<IdentifiedTemplate> Obstacles;
  /// The scene's sun; when unset, the light the scene is lit by.
  engine::Ref<engine::Light> DirectionalLight;
  /// The dressed character the screens show outside the match (the starter pack, the player card).
  engine::Ref<Behaviours::Players::PlayerBodyBehaviour> PlayerModel;

  /// Raised after a new match was built.
  engine::EventView<> MatchPrepared() { return matchPrepared_.View(); }

  /// Builds the field and the obstacle of the player's world and level, then the match for the lineup.
  void PrepareForMatch(const Models::TeamData& playerData, const Models::TeamData& bot1Data,
                       const Models::TeamData& bot2Data);

  /// The current field's human shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Player() const;
  /// The current field's first bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot1() const;
  /// The current field's second bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot2() const;
  /// The current field, or null; valid until the end of the frame.
  Behaviours::Field::GameFieldBehaviour* GameField() const;
  /// The obstacle placed on the current field, or null; valid until the end of the frame.
  engine::GameObject* Obstacle() const;
  /// Number of fields.
  int FieldCount() const { return static_cast<int>(Fields.size()); }
  /// The match built for the prepared lineup, or null before the first.
  MatchController* Match() const { return matchController_.get(); }

  /// Whether the sun casts shadows of any kind; false without a sun.
  bool LightShadowsEnabled() const;
  /// Soft shadows when enabled, none otherwise; nothing without a sun.
  void SetLightShadowsEnabled(bool enabled);

  /// Gives the ball of that id (the catalogue's first ball when no ball has it) to the current field's kick-off
  /// stage and to the player's placement of every shooting stage, stage by stage in field order.
  void SetPlayerBallSkin(int ballId);
  /// Reorders the fields by the shuffle seeded with the player's level: the same level gives the same order.
  void ShuffleFields();
  /// Deactivates and reactivates the current field.
  void ResetField();

 private:
  /// Replaces the field and the obstacle by those of the player's world and level, and shows the field's sky.
  void SetGameField();
  /// Places the obstacle of the level on the current field and moves the obstacle cycle on.
  void PlaceObstacle(int level);
  /// The sun: the authored one, else the light the scene is lit by; null without either.
  engine::Light* Sun() const;
  /// The current field's bot shooter at index, or null.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot(size_t index) const;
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
