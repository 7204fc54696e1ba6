#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Qelvane::Plugins::QelRewards {

/// The payload of a reward: what it grants, and whether two rewards of a kind may be merged into one.
class CustomRewardBase {
 public:
  virtual ~CustomRewardBase() = default;

  /// The (reward key, amount) pairs it grants, e.g. ("soft", coins).
  virtual std::vector<std::pair<std::string, int>> Enumerate() const = 0;
  /// Equal for rewards that may be merged.
  virtual std::string GetDescriptor() const = 0;
  /// Whether it can be granted.
  virtual bool Validate() const = 0;
  /// Adds a like reward into this one.
  virtual void Merge(const CustomRewardBase& other) = 0;
  /// The payload as the JSON text a reward record carries in its "reward" member.
  virtual std::string ToJson() const = 0;
};

}  // namespace Qelvane::Plugins::QelRewards
