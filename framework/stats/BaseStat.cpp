/*
 * Raises the change event on each write of true, even when the flag is already set, and matches
 * value types exactly.
 */
#include "framework/stats/BaseStat.h"

namespace Qelvane::Plugins::QelStats::Models {

void BaseStat::SetIsDirty(bool dirty) {
  isDirty_ = dirty;
  if (dirty && changed_.HasHandlers()) changed_.Raise();
}

void BaseStat::ValidateType(const std::type_info& type) const {
  if (type != GetStatType()) throw InvalidCastError();
}

}  // namespace Qelvane::Plugins::QelStats::Models
