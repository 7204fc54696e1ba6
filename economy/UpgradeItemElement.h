#pragma once

#include <string>

#include "economy/UpgradeData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// Base of every upgrade row: it shows one upgrade offer's title, picture and level.
class UpgradeItemElement : public engine::Component {
 public:
  /// The upgrade's picture, title and level (authored; the level is optional).
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> Title;
  engine::Ref<engine::ui::Text> UpgradeLevelText;
  /// The suffix that picks the picture variant of the row's place (authored).
  std::string IconTypeDescriptor;

  /// The offer shown.
  const Models::UpgradeData& Data() const { return data_; }
  /// Shows the offer: the title "Upgrades/<id>Title", the picture "UI/Upgrades/<id><descriptor>", the level.
  virtual void SetData(const Models::UpgradeData& viewData);

 private:
  Models::UpgradeData data_;
};

}  // namespace Game::Scripts::Views::Elements
