/*
 * Evaluates the curve by repeated linear interpolation: for coordinates 0, 10, 20 and t 0.5, the
 * two legs give 5 and 15, then 10.
 */
#include "framework/utility/SimpleBezier.h"

#include <algorithm>

namespace Game::Scripts::Utility::SimpleBezier {
namespace {

engine::Vector3 Lerp(const engine::Vector3& from, const engine::Vector3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

engine::Vector3 GetPoint(const engine::Vector3& ip, const engine::Vector3& cp, const engine::Vector3& tp, float t) {
  return Lerp(Lerp(ip, cp, t), Lerp(cp, tp, t), t);
}

}  // namespace Game::Scripts::Utility::SimpleBezier
