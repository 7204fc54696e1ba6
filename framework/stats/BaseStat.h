#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Event.h"

namespace Qelvane::Plugins::Utility {
template <class T>
class ObservableList;
}

namespace Qelvane::Plugins::QelStats::Models {

/// A stat was read or written with a value type it does not hold.
class InvalidCastError : public std::runtime_error {
 public:
  InvalidCastError() : std::runtime_error("Specified cast is not valid.") {}
  explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
template <class T>
struct ListReference : std::false_type {};
template <class E>
struct ListReference<Utility::ObservableList<E>&> : std::true_type {
  using Element = E;
};
}  // namespace detail

/// One typed value of the player's state: a flag, a number or date with bounds that every write clamps
/// to, a text or a list. It remembers whether it changed since it was last saved and raises Changed
/// whenever it becomes dirty. Stats know nothing of keys or storage.
class BaseStat {
 public:
  virtual ~BaseStat() = default;

  /// Raised whenever the dirty flag is set to true.
  engine::EventView<> Changed() { return changed_.View(); }

  bool IsDirty() const { return isDirty_; }
  /// Setting true raises Changed (when anyone listens); setting false raises nothing.
  void SetIsDirty(bool dirty);

  /// The current value as T; an InvalidCastError when the stat holds another type. A list stat is read
  /// as ObservableList<E>& and gives its live list.
  template <class T>
  T Get() {
    if constexpr (detail::ListReference<T>::value) {
      using List = Utility::ObservableList<typename detail::ListReference<T>::Element>;
      ValidateType(typeid(List));
      return *static_cast<List*>(LiveList());
    } else {
      ValidateType(typeid(T));
      return std::any_cast<T>(GetBoxed());
    }
  }

  /// Writes the value (clamped where the kind has bounds); true when the stored value changed.
  template <class T>
  bool Set(T value) {
    return SetBoxed(typeid(T), std::any(std::move(value)));
  }
  /// A text literal is written as text.
  bool Set(const char* value) { return Set(std::string(value)); }

  /// The type of the value this stat holds.
  virtual const std::type_info& GetStatType() const = 0;
  /// An InvalidCastError when type is not the stat's type.
  virtual void ValidateType(const std::type_info& type) const;

 protected:
  virtual std::any GetBoxed() const = 0;
  virtual bool SetBoxed(const std::type_info& type, std::any value) = 0;
  /// The live list of a list stat; null for every other kind.
  virtual void* LiveList() { return nullptr; }

 private:
  engine::Event<> changed_;
  bool isDirty_ = false;
};

}  // namespace Qelvane::Plugins::QelStats::Models
