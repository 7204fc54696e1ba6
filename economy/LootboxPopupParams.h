#pragma once

#include <memory>
#include <utility>

#include "economy/Lootable.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models {

/// A request for the lootbox popup "LootBoxPopup": the drawn tier and loot, and whether the box opens only by
/// watching a rewarded video. It waits at the back of the popup queue, behind the dimming background.
class LootboxPopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "LootBoxPopup";

  LootboxPopupParams(bool enforceAd, int tier, std::shared_ptr<const Models::Lootable> lootable)
      : PopupParams(kContentType, Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue, {}, false, true),
        enforceAd_(enforceAd),
        tier_(tier),
        lootable_(std::move(lootable)) {}

  /// Whether the box opens only after a watched rewarded video.
  bool EnforceAd() const { return enforceAd_; }
  /// The drawn tier; -1 when the player's level had no range.
  int Tier() const { return tier_; }
  /// The drawn loot.
  const std::shared_ptr<const Models::Lootable>& Lootable() const { return lootable_; }

 private:
  bool enforceAd_;
  int tier_;
  std::shared_ptr<const Models::Lootable> lootable_;
};

}  // namespace Game::Scripts::Models
