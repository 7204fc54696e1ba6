#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game::Scripts::Views::Elements {

class QuestInfoBehaviour;

/// Fixed quest rows that show the current set as it stands each time they come on screen: no fill animation and
/// no claiming. Row i shows quest i; rows past the set's quests are left as they are.
class QuestInfoContainerBehaviour : public engine::Component {
 public:
  /// The rows, in set order (authored).
  std::vector<engine::Ref<QuestInfoBehaviour>> QuestInfos;

 protected:
  void OnEnable() override;
};

}  // namespace Game::Scripts::Views::Elements
