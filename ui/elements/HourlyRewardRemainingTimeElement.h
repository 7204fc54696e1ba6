#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

/// The time left until the premium shop's free coins are ready again, refreshed every frame.
class HourlyRewardRemainingTimeElement : public engine::Component {
 public:
  /// The term of the text, with the parameter "time" for "hh:mm:ss".
  static constexpr const char* kRewardInTerm = "PremiumShop/RewardIn";

  /// The text.
  engine::Ref<engine::ui::Text> RemainingTimeText;

 protected:
  void OnUpdate() override;
};

}  // namespace Game::Scripts::Views::Elements
