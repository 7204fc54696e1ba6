#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// A compact row of one quest of the current set, filled each time it comes on screen: the quest's text, its
/// progress (or a tick once completed) and the icon of its kind.
class TaskProgressInfoElement : public engine::Component {
 public:
  /// Which quest of the set it shows (authored); outside the set it shows nothing.
  int QuestIndex = 0;
  engine::Ref<engine::ui::Text> QuestDescriptionText;
  engine::Ref<engine::ui::Text> QuestProgressAmountText;
  engine::Ref<engine::ui::Image> QuestTypeImage;
  engine::Ref<engine::ui::Image> CheckImage;

  /// Shows the quest: its text for the target, the icon, and the tick when completed or the progress otherwise.
  void SetInitialValues(const std::string& questDescription, int questTotalAmount, int questProgressAmount,
                        std::optional<engine::ui::Sprite> taskIcon, bool isCompleted);

 protected:
  void OnEnable() override;
};

}  // namespace Game::Scripts::Views::Elements
