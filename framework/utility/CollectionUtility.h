#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Game::Scripts::Helpers {

/// List helpers shared by the game and the framework. Positions are ints, as the callers count them.
namespace CollectionUtility {

namespace detail {

/// Whether [startIndex, endIndex) lies inside a list of count elements; logs the call's name when not.
inline bool CheckRange(const char* operation, int startIndex, int endIndex, size_t count) {
  if (startIndex >= 0 && startIndex <= endIndex && static_cast<size_t>(endIndex) <= count) return true;
  engine::Log::Error(std::string("CollectionUtility::") + operation + ": positions " + std::to_string(startIndex) +
                     " to " + std::to_string(endIndex) + " do not fit a list of " + std::to_string(count) +
                     " elements.");
  return false;
}

}  // namespace detail

/// The elements at startIndex up to endIndex exclusive, in order; empty when startIndex is not below endIndex.
/// Positions outside the list are logged and clamped to it.
template <class T>
std::vector<T> Subset(const std::vector<T>& ts, int startIndex, int endIndex) {
  if (startIndex >= endIndex) return {};
  if (!detail::CheckRange("Subset", startIndex, endIndex, ts.size())) {
    startIndex = std::clamp(startIndex, 0, static_cast<int>(ts.size()));
    endIndex = std::clamp(endIndex, startIndex, static_cast<int>(ts.size()));
  }
  return std::vector<T>(ts.begin() + startIndex, ts.begin() + endIndex);
}

/// The elements for which predicate holds, in order. With no predicate the given list comes back itself: a
/// list moved in is moved out untouched, so no copy is made.
template <class T>
std::vector<T> Where(std::vector<T> ts, const std::type_identity_t<std::function<bool(const T&)>>& predicate) {
  if (!predicate) return ts;
  std::vector<T> matching;
  for (T& element : ts)
    if (predicate(element)) matching.push_back(std::move(element));
  return matching;
}

/// An element at a position drawn uniformly with the engine's random generator. An empty list is logged and
/// gives a default T.
template <class T>
T GetRandomElement(const std::vector<T>& ts) {
  if (ts.empty()) {
    engine::Log::Error("CollectionUtility::GetRandomElement: the list is empty.");
    return T{};
  }
  return ts[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(ts.size())))];
}

/// An element at a position drawn uniformly from startIndex up to endIndex exclusive (startIndex when the two
/// are equal). A range outside the list, or an empty one in an empty list, is logged and gives a default T.
template <class T>
T GetRandomElement(const std::vector<T>& ts, int startIndex, int endIndex) {
  const int last = std::max(startIndex + 1, endIndex);
  if (!detail::CheckRange("GetRandomElement", startIndex, last, ts.size())) return T{};
  return ts[static_cast<size_t>(engine::Random::Global().Range(startIndex, endIndex))];
}

/// Shuffles in place with a generator made from seed: the same seed gives the same order for the same list.
template <class T>
void Shuffle(std::vector<T>& ts, int seed) {
  engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
  const int count = static_cast<int>(ts.size());
  for (int i = 0; i < count - 1; ++i)
    std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(random.Range(i, count))]);
}

/// The position of the first element that points at the very object o (its address, not its value), or -1.
template <class T>
int IndexOf(const std::vector<T*>& ts, const void* o) {
  for (size_t i = 0; i < ts.size(); ++i)
    if (static_cast<const void*>(ts[i]) == o) return static_cast<int>(i);
  return -1;
}

}  // namespace CollectionUtility

}  // namespace Game::Scripts::Helpers
