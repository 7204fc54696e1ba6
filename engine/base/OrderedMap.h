#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A map that iterates in insertion order with hashed lookup. Entries are std::pair<K, V>: change the value freely,
/// never the key (the index would go stale). Any insert or erase invalidates iterators and references; erase is O(n)
/// because the order is kept.
template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /// Number of entries.
  size_t size() const { return entries_.size(); }
  /// Whether there are no entries.
  bool empty() const { return entries_.empty(); }
  /// Whether key has an entry.
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }

  /// The entry for key, or end().
  iterator find(const K& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
  }
  /// The entry for key, or end().
  const_iterator find(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
  }

  /// The value for key; throws std::out_of_range when there is none.
  V& at(const K& key) { return entries_[Position(key)].second; }
  /// The value for key; throws std::out_of_range when there is none.
  const V& at(const K& key) const { return entries_[Position(key)].second; }

  /// The value for key, first appending a default-constructed one at the back when key is new.
  V& operator[](const K& key) { return emplace(key, V{}).first->second; }

  /// Sets key's value; a new key goes to the back, an existing one keeps its place. Returns the entry and
  /// whether it was added.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const auto found = find(key);
    if (found == entries_.end()) return emplace(key, std::move(value));
    found->second = std::move(value);
    return {found, false};
  }

  /// Appends key with value unless key is present; returns the key's entry and whether it was added.
  std::pair<iterator, bool> emplace(const K& key, V value) {
    const auto [slot, inserted] = index_.try_emplace(key, entries_.size());
    if (!inserted) return {entries_.begin() + static_cast<std::ptrdiff_t>(slot->second), false};
    entries_.emplace_back(key, std::move(value));
    return {entries_.end() - 1, true};
  }

  /// Removes key's entry, keeping the order of the rest; false when key was absent.
  bool erase(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  /// Removes every entry.
  void clear() {
    entries_.clear();
    index_.clear();
  }

  /// The keys in insertion order.
  std::vector<K> keys() const {
    std::vector<K> result;
    result.reserve(entries_.size());
    for (const Entry& entry : entries_) result.push_back(entry.first);
    return result;
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  size_t Position(const K& key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) throw std::out_of_range("OrderedMap::at: key not found");
    return found->second;
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace engine
