/*
 * Stores JSON values in a variant, and objects as a vector of members that gains a hash table of
 * positions once it is large enough. Object::Set looks a key up through Position and, when it is
 * absent, appends the member and has IndexLast record it. Once the table exists, lookups trust it
 * alone, so it has to follow each append; as it holds positions instead of pointers, it survives
 * reallocation of the vector.
 */
#include "engine/json/Value.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <exception>
#include <random>

namespace engine::json {

namespace {

struct HashKey {
  uint64_t k0;
  uint64_t k1;
};

// Drawn once per run: names that collide in the index can then not be chosen in advance by whoever sends the text.
const HashKey& RunKey() {
  static const HashKey key = [] {
    try {
      // std::random_device may throw when it has no source to draw from; the clock then supplies
      // the key, so lookups still work.
      std::random_device device;
      const auto draw = [&] { return (uint64_t{device()} << 32) ^ uint64_t{device()}; };
      return HashKey{draw(), draw()};
    } catch (const std::exception&) {
      const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      return HashKey{now, now * 0x9E3779B97F4A7C15ull};
    }
  }();
  return key;
}

// SipHash-1-3 of the key under the run's key.
size_t HashOf(std::string_view text) {
  const HashKey& key = RunKey();
  uint64_t v0 = key.k0 ^ 0x736f6d6570736575ull;
  uint64_t v1 = key.k1 ^ 0x646f72616e646f6dull;
  uint64_t v2 = key.k0 ^ 0x6c7967656e657261ull;
  uint64_t v3 = key.k1 ^ 0x7465646279746573ull;
  const auto round = [&] {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  };
  const auto absorb = [&](uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  };
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    absorb(word);
  }
  // The remaining 0 to 7 bytes fill the low end, the length modulo 256 the top byte. A 10-byte key
  // is absorbed as one full word, then a word with its last 2 bytes and 10 on top.
  uint64_t last = static_cast<uint64_t>(text.size() & 0xFF) << 56;
  for (size_t i = 0; at + i < text.size(); ++i)
    last |= static_cast<uint64_t>(static_cast<unsigned char>(text[at + i])) << (8 * i);
  absorb(last);
  v2 ^= 0xFF;
  round();
  round();
  round();
  return static_cast<size_t>(v0 ^ v1 ^ v2 ^ v3);
}

}  // namespace

Object::Object(const Object& other)
    : members_(other.members_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

Object& Object::operator=(const Object& other) {
  // The copy is complete before anything here is replaced, so a failed copy leaves this object as
  // it was, and assigning an object nested in one of its own members works.
  if (this != &other) *this = Object(other);
  return *this;
}

Object::~Object() = default;

size_t Object::Position(std::string_view key) const {
  if (!index_) {
    for (size_t i = 0; i < members_.size(); ++i)
      if (members_[i].first == key) return i;
    return members_.size();
  }
  const Index& slots = *index_;
  const size_t mask = slots.size() - 1;
  // The table is never more than half full, so the probe always meets a free slot.
  for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
    if (slots[slot] == 0) return members_.size();
    // Different keys can meet in one slot, so the full key is compared. Slots hold the position
    // plus one, hence the subtraction.
    if (members_[slots[slot] - 1].first == key) return slots[slot] - 1;
  }
}

// Builds the table from scratch for all members, the newest included. slots must be a power of two
// above the member count, for the mask to work and the probing to end.
void Object::Reindex(size_t slots) {
  index_ = std::make_unique<Index>(slots, 0u);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < members_.size(); ++i) {
    size_t slot = HashOf(members_[i].first) & mask;
    while ((*index_)[slot] != 0) slot = (slot + 1) & mask;
    (*index_)[slot] = static_cast<uint32_t>(i + 1);
  }
}

void Object::IndexLast() {
  if (members_.size() < kIndexedSize) return;
  // At 16 members the table starts with 64 slots and lasts up to 32 members. The 33rd would fill
  // more than half (66 > 64), so it is rebuilt with bit_ceil(132) = 256 slots.
  if (!index_ || members_.size() * 2 > index_->size()) {
    Reindex(std::bit_ceil(members_.size() * 4));
    return;
  }
  const size_t mask = index_->size() - 1;
  size_t slot = HashOf(members_.back().first) & mask;
  while ((*index_)[slot] != 0) slot = (slot + 1) & mask;
  (*index_)[slot] = static_cast<uint32_t>(members_.size());
}

const Value* Object::Find(std::string_view key) const {
  const size_t at = Position(key);
  return at < members_.size() ? &members_[at].second : nullptr;
}

Value* Object::Find(std::string_view key) {
  const size_t at = Position(key);
  return at < members_.size() ? &members_[at].second : nullptr;
}

Value& Object::Set(std::string key, Value value) {
  // A name given again keeps its first place and takes the newest value.
  if (Value* existing = Find(key)) return *existing = std::move(value);
  // The append comes first because IndexLast reads the key from the back of the vector. It can
  // move the members, so references returned earlier may become invalid.
  members_.emplace_back(std::move(key), std::move(value));
  IndexLast();
  return members_.back().second;
}

bool Object::operator==(const Object& other) const { return members_ == other.members_; }

Value::Kind Value::GetKind() const {
  // The cases follow the order of the alternatives in data_ and must change with it; both integer
  // alternatives are one kind.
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
  // A single static empty string gives the returned reference something that outlives the call.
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
  // Content of another kind is discarded here. The argument was taken by value, so pushing a value
  // into itself appends a copy of what it held before.
  if (!IsArray()) data_ = Array();
  return std::get<Array>(data_).emplace_back(std::move(value));
}

// The alternatives must match before the contents count, so the integer 1 differs from the double
// 1.0. Equal integers share an alternative, since the constructor holds as int64 whatever fits.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

}  // namespace engine::json
