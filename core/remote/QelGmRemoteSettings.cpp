/*
 * Keeps one process-wide JSON object of settings and answers typed reads from it. With a
 * connection, the constructor subscribes to the handshake events: a usable reply replaces both the
 * object and the cached text, while a failure or an unusable reply turns to the cache. Without
 * one, the cache is read inside the constructor. Taking a set, or finding none in the cache, is
 * announced through SetRemoteSettingsReceived, and the getters give their defaults unless the
 * latest announcement was true. Values are turned into text first and converted from there,
 * whatever their JSON kind.
 */
#include "core/remote/QelGmRemoteSettings.h"

#include <cctype>
#include <optional>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {
namespace {

using engine::json::Object;
using engine::json::Value;
using Qelvane::Controllers::InternetConnectionController;

// Names both the reply's member and the preference entry, so changing it would also leave behind
// the sets already cached on devices.
constexpr std::string_view kCacheKey = "settings";

// The set in use; replaced by each set taken.
Object& Settings() {
  static Object settings;
  return settings;
}

// Numbers are written and read in the invariant culture, so a set reads the same in every device language.
std::string TextForm(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Bool: return value.AsBool() ? "True" : "False";
    case Value::Kind::Int:
      // An integer that has no signed 64-bit form is written from its unsigned one, so it keeps
      // its digits.
      return value.TryGetInt64() ? std::to_string(*value.TryGetInt64()) : std::to_string(value.AsUint64());
    case Value::Kind::Double: return engine::NumberFormat::FormatDouble(value.AsDouble());
    case Value::Kind::String: return value.AsString();
    case Value::Kind::Array:
    case Value::Kind::Object: return engine::json::Dump(value);
  }
  return {};
}

// Group separators may stand only among the integer digits, after the first of them.
std::string WithoutGroupSeparators(std::string_view text) {
  std::string digits;
  bool seenDigit = false;
  bool inIntegerPart = true;
  for (char c : text) {
    // "1,234.5" becomes "1234.5". The comma in ",5" or "1.5,0" is kept, so such a text reaches the
    // parser unchanged.
    if (inIntegerPart && seenDigit && c == ',') continue;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      seenDigit = true;
    } else if (c == '.' || c == 'e' || c == 'E') {
      inIntegerPart = false;
    }
    digits += c;
  }
  return digits;
}

void WarnUnconverted(std::string_view key, const std::string& text, std::string_view kind, std::string_view result) {
  engine::Log::Warning("Remote setting \"" + std::string(key) + "\" holds \"" + engine::Log::Excerpt(text) +
                       "\", which is not " + std::string(kind) + "; it reads " + std::string(result) + ".");
}

// The set a text holds, when it is a JSON object.
std::optional<Object> ParseSet(std::string_view text) {
  engine::json::ParseResult parsed = engine::json::Parse(text);
  // Valid JSON of another kind, such as an array or a bare number, is refused too, because lookups
  // need keys.
  if (!parsed || !parsed.value->IsObject()) return std::nullopt;
  return *parsed.value->TryGetObject();
}

}  // namespace

QelGmRemoteSettings::QelGmRemoteSettings() : QelRemoteSettingsProvider("QelGmRemoteSettings") {
  // The connection is tested only here: a run that starts offline subscribes to nothing, so a
  // later handshake does not replace its set.
  if (InternetConnectionController::HasConnection()) {
    QelGm::Initialized().Subscribe(this, &QelGmRemoteSettings::QelGmOnInitialized);
    QelGm::InitializationFailed().Subscribe(this, &QelGmRemoteSettings::QelGmOnInitializationFailed);
    return;
  }
  Log.Warning("No internet connection: the cached remote settings are read and kept for this run.");
  ReadCachedSettings();
}

QelGmRemoteSettings::~QelGmRemoteSettings() {
  // The subscriptions point at this object and must not outlive it; the handlers may already have
  // dropped either one.
  QelGm::Initialized().Unsubscribe(this, &QelGmRemoteSettings::QelGmOnInitialized);
  QelGm::InitializationFailed().Unsubscribe(this, &QelGmRemoteSettings::QelGmOnInitializationFailed);
}

void QelGmRemoteSettings::QelGmOnInitialized(const Object& reply, const QelGmGameSettings&) {
  QelGm::Initialized().Unsubscribe(this, &QelGmRemoteSettings::QelGmOnInitialized);
  const Value* member = reply.Find(kCacheKey);
  if (member == nullptr) {
    Log.Debug("Server did NOT return any RemoteSettings");
    FallBackToCache();
    return;
  }
  // The member may be a nested object or a string that holds the JSON text: both end as the same
  // text here and go through the same parser.
  std::string text = TextForm(*member);
  std::optional<Object> set = ParseSet(text);
  if (!set) {
    engine::Log::Error("The handshake's remote settings are not a JSON object, so the cached ones stand in: " +
                       engine::Log::Excerpt(text));
    FallBackToCache();
    return;
  }
  // The set must be in place before the announcement, because the remote variables read it while
  // SetRemoteSettingsReceived is still running.
  Settings() = std::move(*set);
  engine::PlayerPrefs::Store().SetString(kCacheKey, std::move(text));
  SetRemoteSettingsReceived(true);
}

void QelGmRemoteSettings::QelGmOnInitializationFailed() {
  // Only the first failure is answered; a later success still replaces the cached set.
  QelGm::InitializationFailed().Unsubscribe(this, &QelGmRemoteSettings::QelGmOnInitializationFailed);
  ReadCachedSettings();
}

void QelGmRemoteSettings::FallBackToCache() {
  // After a failed handshake the cache has already been tried, so a later reply without usable
  // settings changes nothing and announces nothing.
  if (cacheRead_) return;
  QelGm::InitializationFailed().Unsubscribe(this, &QelGmRemoteSettings::QelGmOnInitializationFailed);
  ReadCachedSettings();
}

void QelGmRemoteSettings::ReadCachedSettings() {
  // Set whatever the outcome, so a missing or unreadable entry also counts as tried.
  cacheRead_ = true;
  engine::PreferenceStore& store = engine::PlayerPrefs::Store();
  // A missing entry is a normal case and logs no error. An entry that exists but cannot be used is
  // logged and then treated as missing.
  bool found = store.HasKey(kCacheKey);
  if (found) {
    std::optional<std::string> text = store.TryGetString(kCacheKey);
    std::optional<Object> set = text ? ParseSet(*text) : std::nullopt;
    if (set) {
      Settings() = std::move(*set);
    } else {
      engine::Log::Error("The cached remote settings are not a JSON object; the built-in values stand.");
      found = false;
    }
  }
  SetRemoteSettingsReceived(found);
}

// False means that no set is held or the key is absent, and leaves text untouched. A key whose
// value is JSON null counts as present: it gives true and an empty text, so GetString returns that
// instead of the caller's default.
bool QelGmRemoteSettings::TryGetText(std::string_view key, std::string& text) const {
  if (!IsRemoteSettingsReceived()) {
    Log.Error("QelRemoteSettings did NOT received!");
    return false;
  }
  const Value* value = Settings().Find(key);
  if (value == nullptr) return false;
  text = TextForm(*value);
  return true;
}

bool QelGmRemoteSettings::HasKey(std::string_view key) const {
  if (!IsRemoteSettingsReceived()) {
    Log.Error("QelRemoteSettings did NOT received!");
    return false;
  }
  return Settings().Find(key) != nullptr;
}

int QelGmRemoteSettings::GetInt(std::string_view key, int defaultValue) const {
  std::string text;
  if (!TryGetText(key, text)) return defaultValue;
  int value = 0;
  if (!engine::NumberFormat::TryParseInt(text, value)) WarnUnconverted(key, text, "a 32-bit integer", "0");
  return value;
}

float QelGmRemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
  std::string text;
  if (!TryGetText(key, text)) return defaultValue;
  float value = 0.0f;
  // Only the parser sees the text without separators, so "1,250.5" is parsed as "1250.5" while a
  // warning would quote the value as it was sent.
  if (!engine::NumberFormat::TryParseFloat(WithoutGroupSeparators(text), value))
    WarnUnconverted(key, text, "a number", "0");
  return value;
}

bool QelGmRemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  std::string text;
  if (!TryGetText(key, text)) return defaultValue;
  bool value = false;
  // JSON true arrives as "True", just like the string "True". A JSON 1 arrives as the text "1",
  // not as a truth value.
  if (!engine::NumberFormat::TryParseBool(text, value)) WarnUnconverted(key, text, "True or False", "false");
  return value;
}

std::string QelGmRemoteSettings::GetString(std::string_view key, std::string defaultValue) const {
  std::string text;
  if (!TryGetText(key, text)) return defaultValue;
  // Nothing can fail to convert here: the number 5 comes back as "5" and a nested object as its
  // JSON text.
  return text;
}

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
