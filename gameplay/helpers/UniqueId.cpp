/*
 * Sixteen random bytes get the GUID version and variant bits and are then spelled as text; the
 * constructors use this when no id is given.
 */
#include "gameplay/helpers/UniqueId.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Game::Zintar::Scripts::Behaviours {

UniqueId::UniqueId() : id_(NewGuid()) {}

UniqueId::UniqueId(std::string id) : id_(std::move(id)) {
  // Tests the member because the parameter has already been moved from.
  if (!id_.empty()) return;
  id_ = NewGuid();
  engine::Log::Error("A template's unique id is empty; it has the new id " + id_ + " for this run only.");
}

std::string UniqueId::NewGuid() {
  std::array<uint8_t, 16> bytes{};
  // Four draws per id advance the shared generator, shifting whatever it yields next.
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = engine::Random::Global().NextUInt();
    for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  // Keeps the low six bits: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, a or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace Game::Zintar::Scripts::Behaviours
