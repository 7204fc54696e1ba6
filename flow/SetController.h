#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "flow/CustomizationsSet.h"

namespace Game::Scripts::Models {
struct TeamData;
}

namespace Game::Scripts::Controllers {

/// Decides whether a shooter wears a full outfit set (jersey, hat and, for the player, ball of one VIP pack) and
/// announces when the player starts or stops wearing one. Sets exist only once the premium shop is up: while the
/// service is inactive every query answers with the empty set.
class SetController {
 public:
  /// Raised with true when the player now wears a full set, false when not, each time the player's set name
  /// changes.
  static engine::EventView<bool> PlayerSetChanged() { return playerSetChanged_.View(); }

  /// Whether sets can exist: the premium shop is initialised.
  static bool Enabled();
  /// True once Initialize found the premium shop initialised; for the rest of the run.
  static bool Active() { return active_; }

  /// Called once by the hub at start-up: when Enabled, follows the worn and tried-on hat, jersey and ball stats and
  /// becomes active; then checks the player's set once.
  static void Initialize();
  /// Stops following the stats.
  static void Dispose();

  /// The player's set from the tried-on items (where one is tried on) or else the worn ones; empty while inactive.
  static Models::CustomizationsSet GetPlayerSet();
  /// A bot's set from its record's jersey and hat (no ball); empty while inactive.
  static Models::CustomizationsSet GetTeamSet(const Models::TeamData& team);
  /// Whether the jersey's pack id is not blank and equals the hat's and, when a ball is given, the ball's.
  static bool HasSetEquipped(const Models::UniformItemData* uniform, const Models::HatItemData* hat,
                             const Models::BallItemData* ball);

 private:
  /// Makes the set of these pieces: named after the pack when they form one.
  static Models::CustomizationsSet MakeSet(std::shared_ptr<const Models::UniformItemData> uniform,
                                           std::shared_ptr<const Models::HatItemData> hat,
                                           std::shared_ptr<const Models::BallItemData> ball);
  /// Stores the player's set and raises PlayerSetChanged when its name changed.
  static void CheckPlayerSet();

  static inline bool active_ = false;
  static inline Models::CustomizationsSet currentSet_;
  static inline std::vector<engine::Subscription> statHooks_;
  static inline engine::Event<bool> playerSetChanged_;
};

}  // namespace Game::Scripts::Controllers
