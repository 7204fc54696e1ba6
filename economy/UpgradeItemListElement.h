#pragma once

#include <memory>
#include <vector>

#include "economy/UpgradeData.h"
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace Game::Scripts::Views::Elements {

class UpgradeItemElement;

/// A list of upgrade rows: one row per offer, made from the row template as child objects in offer order.
class UpgradeItemListElement : public engine::Component {
 public:
  /// The row template; its root carries an UpgradeItemElement (authored).
  std::shared_ptr<const engine::Template> UpgradeItemElementPrefab;

  /// Makes one row per offer, in order, each showing its offer.
  void Initialize(const std::vector<Models::UpgradeData>& offers);
  /// Destroys every row (at the end of the frame).
  void Dispose();
  /// The row at index among the rows that stay (rows of an earlier Dispose are left out until they are
  /// gone); null outside the list. Valid until the end of the frame.
  UpgradeItemElement* Row(int index) const;
};

}  // namespace Game::Scripts::Views::Elements
