#pragma once

#include <tuple>
#include <vector>

#include "engine/json/Record.h"

namespace Game::Scripts::Models {

/// The base coin price of each upgrade level, the price of level 0 first; its length is the highest level.
class UpgradeBasePrices {
 public:
  /// The number of levels; 0 without a list.
  int Count() const { return static_cast<int>(priceList.size()); }
  /// The base price of the level at index; 0 outside 0 .. Count - 1.
  float Item(int index) const { return index >= 0 && index < Count() ? priceList[static_cast<size_t>(index)] : 0.0f; }

  /// The JSON member.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("priceList", &UpgradeBasePrices::priceList)};
  }

 private:
  std::vector<float> priceList;
};

}  // namespace Game::Scripts::Models
