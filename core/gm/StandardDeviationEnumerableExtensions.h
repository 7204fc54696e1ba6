#pragma once

#include <cmath>
#include <functional>
#include <vector>

namespace Qelvane::Plugins::QelGameMaster::StandardDeviationEnumerableExtensions {

/// The elements, in order, whose selected value lies within k population standard deviations of the mean.
/// With k = 1 at least one element always stays, and equal values all stay; an empty input gives nothing.
template <typename T>
std::vector<T> SkipOutliers(const std::vector<T>& sequence, double k, const std::function<double(const T&)>& selector) {
  if (sequence.empty()) return {};
  double sum = 0.0;
  for (const T& element : sequence) sum += selector(element);
  const double mean = sum / static_cast<double>(sequence.size());
  double squares = 0.0;
  for (const T& element : sequence) {
    const double offset = selector(element) - mean;
    squares += offset * offset;
  }
  const double limit = k * std::sqrt(squares / static_cast<double>(sequence.size()));
  std::vector<T> kept;
  for (const T& element : sequence) {
    if (std::abs(selector(element) - mean) <= limit) kept.push_back(element);
  }
  return kept;
}

}  // namespace Qelvane::Plugins::QelGameMaster::StandardDeviationEnumerableExtensions
