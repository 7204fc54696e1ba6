#include "engine/json/Value.h"

namespace engine::json {

const Value* Object::Find(std::string_view key) const {
  for (const Member& member : members_)
    if (member.first == key) return &member.second;
  return nullptr;
}

Value* Object::Find(std::string_view key) {
  for (Member& member : members_)
    if (member.first == key) return &member.second;
  return nullptr;
}

Value& Object::Set(std::string key, Value value) {
  if (Value* existing = Find(key)) return *existing = std::move(value);
  return members_.emplace_back(std::move(key), std::move(value)).second;
}

bool Object::operator==(const Object& other) const { return members_ == other.members_; }

Value::Kind Value::GetKind() const {
  switch (data_.index()) {
    case 0: return Kind::Null;
    case 1: return Kind::Bool;
    case 2:
    case 3: return Kind::Int;
    case 4: return Kind::Double;
    case 5: return Kind::String;
    case 6: return Kind::Array;
    default: return Kind::Object;
  }
}

std::optional<bool> Value::TryGetBool() const {
  if (const bool* value = std::get_if<bool>(&data_)) return *value;
  return std::nullopt;
}

std::optional<int64_t> Value::TryGetInt64() const {
  // Integers that fit int64 are always held as int64, so a uint64 is out of range here.
  if (const int64_t* value = std::get_if<int64_t>(&data_)) return *value;
  return std::nullopt;
}

std::optional<uint64_t> Value::TryGetUint64() const {
  if (const int64_t* value = std::get_if<int64_t>(&data_); value && *value >= 0) return static_cast<uint64_t>(*value);
  if (const uint64_t* value = std::get_if<uint64_t>(&data_)) return *value;
  return std::nullopt;
}

std::optional<double> Value::TryGetDouble() const {
  if (const double* value = std::get_if<double>(&data_)) return *value;
  if (const int64_t* value = std::get_if<int64_t>(&data_)) return static_cast<double>(*value);
  if (const uint64_t* value = std::get_if<uint64_t>(&data_)) return static_cast<double>(*value);
  return std::nullopt;
}

const std::string* Value::TryGetString() const { return std::get_if<std::string>(&data_); }
const Array* Value::TryGetArray() const { return std::get_if<Array>(&data_); }
const Object* Value::TryGetObject() const { return std::get_if<Object>(&data_); }

const std::string& Value::AsString() const {
  static const std::string empty;
  const std::string* value = TryGetString();
  return value ? *value : empty;
}

const Array& Value::AsArray() const {
  static const Array empty;
  const Array* value = TryGetArray();
  return value ? *value : empty;
}

const Object& Value::AsObject() const {
  static const Object empty;
  const Object* value = TryGetObject();
  return value ? *value : empty;
}

const Value* Value::Find(std::string_view key) const {
  const Object* object = TryGetObject();
  return object ? object->Find(key) : nullptr;
}

Value& Value::Set(std::string key, Value value) {
  if (!IsObject()) data_ = Object();
  return std::get<Object>(data_).Set(std::move(key), std::move(value));
}

Value& Value::Push(Value value) {
  if (!IsArray()) data_ = Array();
  return std::get<Array>(data_).emplace_back(std::move(value));
}

bool Value::operator==(const Value& other) const { return data_ == other.data_; }

}  // namespace engine::json
