#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}

namespace Game::Zintar::Content {

/// Holds the in-match display ("MatchDisplay") while the in-match panel does not exist: each match the scene
/// controller prepares gets a fresh display on its own screen canvas, and the previous match's display goes. It
/// wires what the panel would: each score row shows its team (player, first bot, second bot), the GOAL text comes
/// on a moment after every goal and is reset at kick-off, and the time's-up text comes on when time is up.
class MatchSceneDisplay final : public engine::Component {
 public:
  /// The routine key of the wait between a goal and its GOAL text.
  static constexpr const char* kGoalTextKey = "GoalScoredConfettiRoutine";

  /// The display of the current match, or null before the first; valid until the end of the frame.
  engine::GameObject* Display() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnMatchPrepared();
  void OnGoalScored(Scripts::Behaviours::PlayerBehaviour& scorer);
  void OnKickOffDone();
  void OnTimeUp();
  void RemoveDisplay();

  std::shared_ptr<const engine::Template> template_;
  engine::Ref<engine::GameObject> display_;
  engine::Subscription prepared_;
  engine::Subscription goalScored_;
  engine::Subscription kickOffDone_;
  engine::Subscription timeUp_;
};

}  // namespace Game::Zintar::Content
