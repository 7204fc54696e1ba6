#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/json/Record.h"
#include "engine/json/Value.h"

/// A model that reports changes of its own properties; a list of such models passes them on.
class IObservableModel {
 public:
  virtual ~IObservableModel() = default;
  virtual engine::EventView<> PropertyChanged() = 0;
};

namespace Qelvane::Plugins::Utility {

namespace detail {
template <class U>
inline constexpr bool kIsSharedModel = false;
template <class U>
inline constexpr bool kIsSharedModel<std::shared_ptr<U>> = std::is_base_of_v<IObservableModel, U>;
}  // namespace detail

/// A list that raises Changed whenever items are added, removed or cleared. Items are changed only
/// through Add, Remove and Clear. Items that are shared observable models also raise Changed when one
/// of their properties changes. Stored as JSON in the form {"_list":[...]}.
template <class T>
class ObservableList {
 public:
  ObservableList() = default;
  /// A new list with the items of newList in order; nothing is raised.
  ObservableList(const ObservableList& newList) : list_(newList.list_) {
    for (const T& item : list_) modelTokens_.push_back(Observe(item));
  }
  ObservableList& operator=(const ObservableList&) = delete;

  engine::EventView<> Changed() { return changed_.View(); }

  int Count() const { return static_cast<int>(list_.size()); }
  bool IsReadOnly() const { return false; }
  void Add(T item) {
    list_.push_back(std::move(item));
    modelTokens_.emplace_back();
    RaiseChangedEvent();
    modelTokens_.back() = Observe(list_.back());
  }
  /// Removes the first equal item; false (and nothing raised) when there is none.
  bool Remove(const T& item) {
    auto it = std::find(list_.begin(), list_.end(), item);
    if (it == list_.end()) return false;
    const auto index = it - list_.begin();
    list_.erase(it);
    engine::Subscription token = std::move(modelTokens_[static_cast<size_t>(index)]);
    modelTokens_.erase(modelTokens_.begin() + index);
    RaiseChangedEvent();
    token.Reset();
    return true;
  }
  /// Empties the list and raises Changed once, also when it was already empty.
  void Clear() {
    while (!list_.empty()) {
      modelTokens_.pop_back();
      list_.pop_back();
    }
    RaiseChangedEvent();
  }
  bool Contains(const T& item) const { return std::find(list_.begin(), list_.end(), item) != list_.end(); }
  void CopyTo(T* array, int arrayIndex) const { std::copy(list_.begin(), list_.end(), array + arrayIndex); }
  const T& operator[](int index) const { return list_.at(static_cast<size_t>(index)); }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }
  /// The items, read-only.
  const std::vector<T>& Items() const { return list_; }

  void RaiseChangedEvent() {
    if (changed_.HasHandlers()) changed_.Raise();
  }

  friend bool operator==(const ObservableList& a, const ObservableList& b) { return a.list_ == b.list_; }

 private:
  engine::Subscription Observe(const T& item) {
    if constexpr (detail::kIsSharedModel<T>) {
      if (item) return item->PropertyChanged().Subscribe([this] { RaiseChangedEvent(); });
    }
    (void)item;
    return {};
  }

  engine::Event<> changed_;
  std::vector<T> list_;
  /// One token per item, for the models among them; empty for plain items.
  std::vector<engine::Subscription> modelTokens_;
};

/// The list's JSON form: {"_list":[items...]}.
template <class T>
engine::json::Value ToJsonValue(const ObservableList<T>& list) {
  engine::json::Object object;
  object.Set("_list", engine::json::EncodeValue(list.Items()));
  return engine::json::Value(std::move(object));
}

/// Reads {"_list":[...]} into an empty list; an object without "_list" is an empty list. False when json is
/// not an object or "_list" is not an array.
template <class T>
bool FromJsonValue(const engine::json::Value& json, ObservableList<T>& list) {
  if (!json.IsObject()) return false;
  const engine::json::Value* items = json.Find("_list");
  if (items == nullptr || items->IsNull()) return true;
  std::vector<T> read;
  if (!engine::json::DecodeValue(*items, read)) return false;
  for (T& item : read) list.Add(std::move(item));
  return true;
}

}  // namespace Qelvane::Plugins::Utility
