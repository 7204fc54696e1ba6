#pragma once

#include "economy/UpgradeData.h"
#include "engine/core/Component.h"

namespace Game::Scripts::Views::Elements {

/// Base of every upgrade row: it shows one upgrade offer.
class UpgradeItemElement : public engine::Component {
 public:
  /// The offer shown.
  const Models::UpgradeData& Data() const { return data_; }
  /// Shows the offer.
  virtual void SetData(const Models::UpgradeData& viewData) { data_ = viewData; }

 private:
  Models::UpgradeData data_;
};

}  // namespace Game::Scripts::Views::Elements
