#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

/// One scorer line of a result card: the shooter's name (plain text) and its goals. The scene content sets the
/// texts.
class GoalerInfoElement final : public engine::Component {
 public:
  /// Shows the scorer's name.
  engine::Ref<engine::ui::Text> NameText;
  /// Shows the goal count.
  engine::Ref<engine::ui::Text> ScoreText;

  /// Shows the name as written and the count in decimal.
  void SetGoalerStatistics(const std::string& goalerName, int goalCount);
};

}  // namespace Game::Scripts::Views::Elements
