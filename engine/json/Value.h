#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::json {

class Value;

/// A JSON array.
using Array = std::vector<Value>;

/// A JSON object: members in insertion order, each key once. Small objects are searched member by member; from
/// kIndexedSize members on, an index of their positions makes lookups and appends constant time, so an object of n
/// members is built in O(n).
class Object {
 public:
  using Member = std::pair<std::string, Value>;

  /// Member count from which lookups go through the index.
  static constexpr size_t kIndexedSize = 16;

  Object() = default;
  Object(const Object& other);
  Object& operator=(const Object& other);
  Object(Object&&) noexcept = default;
  Object& operator=(Object&&) noexcept = default;
  ~Object();

  /// The member's value, or null when there is none; valid until the object changes.
  const Value* Find(std::string_view key) const;
  /// See the const overload.
  Value* Find(std::string_view key);
  /// Replaces the value of an existing member in place, or appends a new member; returns the stored value.
  Value& Set(std::string key, Value value);

  /// Number of members.
  size_t Size() const;
  /// Whether there are no members.
  bool Empty() const;
  /// The members in insertion order.
  const std::vector<Member>& Members() const { return members_; }

  /// Same members with equal values, in the same order.
  bool operator==(const Object& other) const;

 private:
  /// Open-addressed table of member positions plus one (0: a free slot); its size is a power of two.
  using Index = std::vector<uint32_t>;

  /// Position of the member with the key, or members_.size() when there is none.
  size_t Position(std::string_view key) const;
  /// Records the last member in the index, building or growing the index when needed.
  void IndexLast();
  void Reindex(size_t slots);

  std::vector<Member> members_;
  /// Null while the object is small; behind a pointer so that a Value stays as small as a string.
  std::unique_ptr<Index> index_;
};

/// A JSON value: null, bool, integer (exact over int64 and uint64), double, string, array or object.
/// The As accessors give the value, or false, 0 or empty when the value is of another kind; TryGet says which.
class Value {
 public:
  /// The kinds a value can be; Int covers every integer from INT64_MIN to UINT64_MAX.
  enum class Kind { Null, Bool, Int, Double, String, Array, Object };

  /// Null.
  Value() = default;
  /// Null.
  Value(std::nullptr_t) {}
  /// A bool.
  Value(bool value) : data_(value) {}
  /// An integer of any width; kept exactly.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T value) {
    if constexpr (std::is_signed_v<T>) {
      data_ = static_cast<int64_t>(value);
    } else if (value <= static_cast<uint64_t>(INT64_MAX)) {
      data_ = static_cast<int64_t>(value);
    } else {
      data_ = static_cast<uint64_t>(value);
    }
  }
  /// A double.
  Value(double value) : data_(value) {}
  /// A string (UTF-8).
  Value(std::string value) : data_(std::move(value)) {}
  /// See the std::string overload.
  Value(std::string_view value) : data_(std::string(value)) {}
  /// See the std::string overload.
  Value(const char* value) : data_(std::string(value)) {}
  /// An array.
  Value(Array value) : data_(std::move(value)) {}
  /// An object.
  Value(Object value) : data_(std::move(value)) {}

  /// The value's kind.
  Kind GetKind() const;
  /// Whether the value is null.
  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  /// Whether the value is a bool.
  bool IsBool() const { return std::holds_alternative<bool>(data_); }
  /// Whether the value is an integer (int64 or above INT64_MAX).
  bool IsInt() const { return std::holds_alternative<int64_t>(data_) || std::holds_alternative<uint64_t>(data_); }
  /// Whether the value is an integer or a double.
  bool IsNumber() const { return IsInt() || std::holds_alternative<double>(data_); }
  /// Whether the value is a string.
  bool IsString() const { return std::holds_alternative<std::string>(data_); }
  /// Whether the value is an array.
  bool IsArray() const { return std::holds_alternative<Array>(data_); }
  /// Whether the value is an object.
  bool IsObject() const { return std::holds_alternative<Object>(data_); }

  /// The bool, when the value is one.
  std::optional<bool> TryGetBool() const;
  /// The integer, when the value is one that fits int64.
  std::optional<int64_t> TryGetInt64() const;
  /// The integer, when the value is one that fits uint64.
  std::optional<uint64_t> TryGetUint64() const;
  /// The number as a double (integers are converted, rounding beyond 2^53), when the value is a number.
  std::optional<double> TryGetDouble() const;
  /// The string, when the value is one; valid until the value changes.
  const std::string* TryGetString() const;
  /// The array, when the value is one; valid until the value changes.
  const Array* TryGetArray() const;
  /// The object, when the value is one; valid until the value changes.
  const Object* TryGetObject() const;

  /// The bool, or false.
  bool AsBool() const { return TryGetBool().value_or(false); }
  /// The integer, or 0 when the value is not an integer that fits int64.
  int64_t AsInt64() const { return TryGetInt64().value_or(0); }
  /// The integer, or 0 when the value is not an integer that fits uint64.
  uint64_t AsUint64() const { return TryGetUint64().value_or(0); }
  /// The number as a double, or 0.
  double AsDouble() const { return TryGetDouble().value_or(0.0); }
  /// The string, or an empty one; valid until the value changes.
  const std::string& AsString() const;
  /// The array, or an empty one; valid until the value changes.
  const Array& AsArray() const;
  /// The object, or an empty one; valid until the value changes.
  const Object& AsObject() const;

  /// The object member's value; null when this is not an object or has no such member.
  const Value* Find(std::string_view key) const;
  /// Sets an object member; a value of another kind first becomes an empty object.
  Value& Set(std::string key, Value value);
  /// Appends to an array; a value of another kind first becomes an empty array.
  Value& Push(Value value);

  /// Same kind and same content; objects compare member by member in order.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> data_;
};

// Defined once Value is complete, as the member vector needs it.
inline size_t Object::Size() const { return members_.size(); }
inline bool Object::Empty() const { return members_.empty(); }

}  // namespace engine::json
