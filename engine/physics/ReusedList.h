#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// A list that keeps its items when cleared, so a list refilled every physics step reuses them, and the vectors
/// inside them keep their room, instead of allocating anew each time. An item handed out by Add still holds
/// whatever it held last: the caller sets every field.
template <class Item>
class ReusedList {
 public:
  Item& Add() {
    if (size_ == items_.size()) items_.emplace_back();
    return items_[size_++];
  }
  void Clear() { size_ = 0; }
  void Swap(ReusedList& other) noexcept {
    items_.swap(other.items_);
    std::swap(size_, other.size_);
  }

  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  Item& operator[](size_t index) { return items_[index]; }
  const Item& operator[](size_t index) const { return items_[index]; }
  Item* begin() { return items_.data(); }
  Item* end() { return items_.data() + size_; }
  const Item* begin() const { return items_.data(); }
  const Item* end() const { return items_.data() + size_; }

 private:
  std::vector<Item> items_;
  size_t size_ = 0;
};

}  // namespace engine
