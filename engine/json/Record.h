#pragma once

// Plain records to and from JSON by field name. A record lists its fields, in declaration order, in a static
// JsonFields():
//
//   struct RewardDTO {
//     std::string Id;
//     int Amount = 0;
//     static constexpr auto JsonFields() {
//       return std::tuple{engine::json::Field("Id", &RewardDTO::Id), engine::json::Field("Amount", &RewardDTO::Amount)};
//     }
//   };
//
// Members may be bool, any integer, float, double, std::string, enums (as their integer), std::vector, std::optional
// (null when empty), nested records, Embedded<U>, and any type with the ADL hooks ToJsonValue / FromJsonValue.
// Reading is forgiving, member by member: a missing or null member keeps the field's default, a member of the wrong
// kind (or an integer out of range, or a fraction for an integer field) keeps it too with a warning, and unknown
// members are ignored.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace engine::json {

/// One field of a record: its JSON member name and the data member it maps to.
template <typename Owner, typename Member>
struct FieldInfo {
  std::string_view name;
  Member Owner::*member;
};

/// Declares a field inside JsonFields(): Field("Amount", &RewardDTO::Amount). The name must outlive the program
/// (a string literal).
template <typename Owner, typename Member>
constexpr FieldInfo<Owner, Member> Field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

/// A member that travels as a string holding the compact JSON of its value; it also reads from the plain value.
template <typename T>
struct Embedded {
  T value{};
  bool operator==(const Embedded&) const = default;
};

/// A type that lists its fields in a static JsonFields().
template <typename T>
concept JsonRecord = requires { T::JsonFields(); };

/// A type that converts itself through ADL hooks: ToJsonValue(const T&) -> Value and
/// FromJsonValue(const Value&, T&) -> bool (false when the value does not read; then T is left as it was).
template <typename T>
concept JsonConvertible = requires(const T& value, const Value& json, T& out) {
  { ToJsonValue(value) } -> std::same_as<Value>;
  { FromJsonValue(json, out) } -> std::same_as<bool>;
};

/// The outcome of reading a record from JSON text: the record, or the reason there is none.
template <typename T>
struct FromJsonResult {
  std::optional<T> value;
  std::string error;  ///< empty when a record was read
  /// Whether a record was read.
  explicit operator bool() const { return value.has_value(); }
};

/// The record as a JSON object, members in field order.
template <JsonRecord T>
Value ToValue(const T& record);
/// Reads the object's members into the fields of out (which keeps its values where members are missing or do
/// not read); false, with out untouched, when the value is not an object.
template <JsonRecord T>
bool FromValue(const Value& value, T& out);
/// The record as compact JSON text.
template <JsonRecord T>
std::string ToJson(const T& record);
/// Reads a record from JSON text whose top level must be an object; fields start from T's defaults.
template <JsonRecord T>
FromJsonResult<T> FromJson(std::string_view text);

namespace detail {

/// Logs that a member did not read and keeps its default; what names it ("member \"Amount\"").
void WarnKeptDefault(std::string_view what, const Value& found, std::string_view expected);
/// The double nearest the float's shortest decimal form, so 0.1f is written as 0.1 and still reads back exactly.
double FloatToJsonNumber(float value);

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <typename T>
struct IsEmbedded : std::false_type {};
template <typename U>
struct IsEmbedded<Embedded<U>> : std::true_type {};
template <typename>
inline constexpr bool kUnsupported = false;

template <typename T>
bool FitsInteger(int64_t value) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_signed_v<T>) {
    return value >= static_cast<int64_t>(Limits::min()) && value <= static_cast<int64_t>(Limits::max());
  } else {
    return value >= 0 && static_cast<uint64_t>(value) <= static_cast<uint64_t>(Limits::max());
  }
}

template <typename T>
bool DecodeInteger(const Value& json, T& out) {
  if (std::optional<int64_t> value = json.TryGetInt64()) {
    if (!FitsInteger<T>(*value)) return false;
    out = static_cast<T>(*value);
    return true;
  }
  if (std::optional<uint64_t> value = json.TryGetUint64()) {
    if (*value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(*value);
    return true;
  }
  // A whole double (5.0) reads as its integer; a fraction does not.
  std::optional<double> number = json.TryGetDouble();
  if (!number || std::trunc(*number) != *number) return false;
  if (*number >= -0x1p63 && *number < 0x1p63) return DecodeInteger(Value(static_cast<int64_t>(*number)), out);
  if (*number >= 0x1p63 && *number < 0x1p64) return DecodeInteger(Value(static_cast<uint64_t>(*number)), out);
  return false;
}

/// What a field of type T reads from, for the warning.
template <typename T>
std::string Expected() {
  if constexpr (JsonConvertible<T>) {
    return "a value its type reads";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "a bool";
  } else if constexpr (std::is_integral_v<T>) {
    return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  } else if constexpr (std::is_enum_v<T>) {
    return Expected<std::underlying_type_t<T>>();
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a string";
  } else if constexpr (IsOptional<T>::value) {
    return Expected<typename T::value_type>() + " or null";
  } else if constexpr (IsVector<T>::value) {
    return "an array";
  } else if constexpr (IsEmbedded<T>::value) {
    return "JSON text or its value";
  } else {
    return "an object";
  }
}

template <typename T>
Value Encode(const T& value) {
  if constexpr (JsonConvertible<T>) {
    return ToJsonValue(value);
  } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
    return Value(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Value(FloatToJsonNumber(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return Value(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Value(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? Encode(*value) : Value();
  } else if constexpr (IsVector<T>::value) {
    Array items;
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(Encode<typename T::value_type>(item));
    return Value(std::move(items));
  } else if constexpr (IsEmbedded<T>::value) {
    return Value(Dump(Encode(value.value)));
  } else if constexpr (JsonRecord<T>) {
    return ToValue(value);
  } else {
    static_assert(kUnsupported<T>, "this member type has no JSON form; give it ToJsonValue/FromJsonValue hooks");
  }
}

// Reads json into out; false, with out unchanged, when json is not of the kind T reads.
template <typename T>
bool Decode(const Value& json, T& out) {
  if constexpr (JsonConvertible<T>) {
    return FromJsonValue(json, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    std::optional<bool> value = json.TryGetBool();
    if (value) out = *value;
    return value.has_value();
  } else if constexpr (std::is_integral_v<T>) {
    return DecodeInteger(json, out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!DecodeInteger(json, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> value = json.TryGetDouble();
    if (!value) return false;
    // Past the type's range it would turn into infinity, which is not what was written.
    if (std::fabs(*value) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(*value);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    const std::string* value = json.TryGetString();
    if (value) out = *value;
    return value != nullptr;
  } else if constexpr (IsOptional<T>::value) {
    if (json.IsNull()) {
      out.reset();
      return true;
    }
    typename T::value_type value = out.value_or(typename T::value_type{});
    if (!Decode(json, value)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    const Array* array = json.TryGetArray();
    if (array == nullptr) return false;
    T items;
    items.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
      // An element that does not read keeps its type's default, so the others keep their places.
      typename T::value_type item{};
      const Value& element = (*array)[i];
      if (!element.IsNull() && !Decode(element, item))
        WarnKeptDefault("array element " + std::to_string(i), element, Expected<typename T::value_type>());
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsEmbedded<T>::value) {
    if (const std::string* text = json.TryGetString()) {
      ParseResult parsed = Parse(*text);
      return parsed && Decode(*parsed.value, out.value);
    }
    return Decode(json, out.value);
  } else if constexpr (JsonRecord<T>) {
    return FromValue(json, out);
  } else {
    static_assert(kUnsupported<T>, "this member type has no JSON form; give it ToJsonValue/FromJsonValue hooks");
  }
}

template <typename Record, typename Owner, typename Member>
void ReadField(const Object& object, Record& out, const FieldInfo<Owner, Member>& field) {
  const Value* member = object.Find(field.name);
  if (member == nullptr || (member->IsNull() && !IsOptional<Member>::value)) return;
  if (!Decode(*member, out.*field.member))
    WarnKeptDefault("member \"" + std::string(field.name) + "\"", *member, Expected<Member>());
}

}  // namespace detail

/// Any supported member type as a JSON value, for hooks that wrap such types.
template <typename T>
Value EncodeValue(const T& value) {
  return detail::Encode(value);
}

/// Reads any supported member type; false, with out unchanged, when json does not read as T.
template <typename T>
bool DecodeValue(const Value& json, T& out) {
  return detail::Decode(json, out);
}

template <JsonRecord T>
Value ToValue(const T& record) {
  Object object;
  std::apply(
      [&](const auto&... fields) {
        (object.Set(std::string(fields.name), detail::Encode(record.*fields.member)), ...);
      },
      T::JsonFields());
  return Value(std::move(object));
}

template <JsonRecord T>
bool FromValue(const Value& value, T& out) {
  const Object* object = value.TryGetObject();
  if (object == nullptr) return false;
  std::apply([&](const auto&... fields) { (detail::ReadField(*object, out, fields), ...); }, T::JsonFields());
  return true;
}

template <JsonRecord T>
std::string ToJson(const T& record) {
  return Dump(ToValue(record));
}

template <JsonRecord T>
FromJsonResult<T> FromJson(std::string_view text) {
  ParseResult parsed = Parse(text);
  if (!parsed) return {std::nullopt, std::move(parsed.error)};
  if (!parsed.value->IsObject()) return {std::nullopt, "expected a JSON object"};
  T record{};
  FromValue(*parsed.value, record);
  return {std::move(record), {}};
}

}  // namespace engine::json
