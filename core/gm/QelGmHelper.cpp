/*
 * Turns the raw text of a backend reply into a JSON object and judges it by its "ServerReturnCode"
 * member. The reply passes only when that member's text form is entirely an integer equal to 0;
 * otherwise the reason is logged.
 */
#include "core/gm/QelGmHelper.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::json::Value;

// The member's text form: a string as it is, a number as the invariant culture writes it (0.0 reads "0"),
// anything else as its JSON text.
std::string TextForm(const Value& member) {
  if (const std::string* text = member.TryGetString()) return *text;
  if (std::optional<int64_t> integer = member.TryGetInt64()) return std::to_string(*integer);
  if (std::optional<uint64_t> large = member.TryGetUint64()) return std::to_string(*large);
  if (std::optional<double> number = member.TryGetDouble()) return engine::NumberFormat::FormatDouble(*number);
  return engine::json::Dump(member);
}

}  // namespace

// An object with a failing code is still left in result, so a filled result does not mean success;
// unparsable text or a non-object empties it.
bool QelGmHelper::GetServerResult(std::string_view text, std::optional<engine::json::Object>& result) {
  engine::json::ParseResult parsed = engine::json::Parse(text);
  if (!parsed) {
    result.reset();
    engine::Log::Error("Response CAN NOT be parsed: " + engine::Log::Excerpt(text));
    return false;
  }
  if (const engine::json::Object* object = parsed.value->TryGetObject()) {
    result = std::move(*object);
  } else {
    result.reset();
  }
  // Stays -1 in the log when the member is missing or the reply is not an object.
  int code = -1;
  const Value* member = result ? result->Find("ServerReturnCode") : nullptr;
  bool converted = false;
  std::string memberText;
  if (member != nullptr) {
    memberText = TextForm(*member);
    const char* end = memberText.data() + memberText.size();
    auto [stop, error] = std::from_chars(memberText.data(), end, code);
    // The whole text must be consumed: "0" converts, while "0.5" stops at the point and does not.
    converted = error == std::errc() && stop == end;
    // An unreadable code is logged as 0 beside its raw text, so the success test below must check
    // converted as well.
    if (!converted) code = 0;
  }
  if (member != nullptr && converted && code == 0) return true;
  std::string message = "Server Error! ServerReturnCode: " + std::to_string(code);
  if (member != nullptr) {
    message += " result[\"ServerReturnCode\"] = ";
    message += memberText;
  }
  engine::Log::Error(message);
  return false;
}

}  // namespace Qelvane::Plugins::QelGameMaster
