#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Qelvane::Plugins::QelRewards {

/// The amount view of one reward key in a reward popup: shown only while the reward on display grants that key.
class QelRewardElement final : public engine::Component {
 public:
  /// The amount's text.
  engine::Ref<engine::ui::Text> AmountText;

  /// Shows the amount.
  void Initialize(const std::string& text);
};

/// The amount view of each reward key ("soft" for coins), as the popup is authored.
using RewardViewElementDictionary = std::map<std::string, engine::Ref<QelRewardElement>>;

}  // namespace Qelvane::Plugins::QelRewards
