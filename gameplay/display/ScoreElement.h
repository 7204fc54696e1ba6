#pragma once

#include <vector>

#include "core/models/TeamData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}

namespace Game::Zintar::Scripts::Views::Elements {

/// One team's row of score pips in the in-match view: the k-th goal of the team lights its k-th pip; goals past the
/// last pip light nothing more. The in-match panel gives it its team record; the scene content sets the pips.
class ScoreElement final : public engine::Component {
 public:
  /// The pips in order; hidden whenever the row is switched on.
  std::vector<engine::Ref<engine::GameObject>> Pips;

  /// The side whose goals the pips show.
  void Set(const ::Game::Scripts::Models::TeamData& record) { team_ = record; }
  /// The side whose goals the pips show.
  const ::Game::Scripts::Models::TeamData& Team() const { return team_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoalScored(Behaviours::PlayerBehaviour& scorer);

  ::Game::Scripts::Models::TeamData team_;
};

}  // namespace Game::Zintar::Scripts::Views::Elements
