#pragma once

#include <list>
#include <memory>

namespace Qelvane::Plugins::QelNavigation::Models {

/// A double-ended wait list of shared requests: Push joins at the front, Enqueue at the back, Pop and PeekStack
/// read the front. Iterates from front to back.
template <class T>
class StackQueue {
 public:
  using Item = std::shared_ptr<T>;

  /// Inserts at the front.
  void Push(Item item) { items_.push_front(std::move(item)); }
  /// Appends at the back.
  void Enqueue(Item item) { items_.push_back(std::move(item)); }
  /// Removes and returns the front item; null when empty.
  Item Pop() {
    if (items_.empty()) return nullptr;
    Item front = std::move(items_.front());
    items_.pop_front();
    return front;
  }
  /// The front item, left in place; null when empty.
  Item PeekStack() const { return items_.empty() ? nullptr : items_.front(); }
  /// Whether an item equal to this one (by T's equality) waits.
  bool CheckIfExists(const T& item) const {
    for (const Item& waiting : items_)
      if (waiting != nullptr && *waiting == item) return true;
    return false;
  }
  /// Items waiting.
  int Count() const { return static_cast<int>(items_.size()); }
  /// Drops every item.
  void Clear() { items_.clear(); }

  /// The front item, for iteration.
  auto begin() const { return items_.begin(); }
  /// Past the back item.
  auto end() const { return items_.end(); }

 private:
  std::list<Item> items_;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
