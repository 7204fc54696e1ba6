#include "tests/support/RemoteSettingsReplyFeeder.h"

#include <optional>
#include <string>
#include <utility>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/remote/QelGmRemoteSettings.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/SimulatedEngine.h"

namespace testing_support {
namespace {

using engine::json::Object;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::RemoteSettings::QelGmRemoteSettings;

// Past one physics time step, after which a provider announces its readiness.
constexpr double kReadinessSeconds = 0.05;

std::optional<Object> ReadObject(std::string_view text) {
  engine::json::ParseResult parsed = engine::json::Parse(text);
  if (!parsed || !parsed.value->IsObject()) return std::nullopt;
  return parsed.value->AsObject();
}

// Every key the text names is read the way the game reads settings, so the conversions see the values too.
void ReadEveryKey(const QelGmRemoteSettings& provider, std::string_view text) {
  std::optional<Object> set = ReadObject(text);
  if (!set) return;
  for (const Object::Member& member : set->Members()) {
    const std::string& key = member.first;
    provider.HasKey(key);
    provider.GetInt(key, 0);
    provider.GetFloat(key, 0.0f);
    provider.GetBool(key, false);
    provider.GetString(key, {});
  }
}

}  // namespace

RemoteSettingsReplyFeeder::RemoteSettingsReplyFeeder() : sim_(std::make_unique<SimulatedEngine>()) {
  prefs_ = std::make_unique<engine::PlayerPrefs>(sim_->engine, std::make_unique<engine::MemoryPreferenceStore>());
  engine::DeviceServices services;
  auto reachability = std::make_unique<engine::FixedReachability>();
  reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  services.reachability = std::move(reachability);
  engine::Device::Install(std::move(services));
  Qelvane::Controllers::InternetConnectionController::Initialize();
  // The bring-up opens the stats gate before it starts the handshake, and a reply writes run-only stats.
  Qelvane::Plugins::QelGameMaster::QelGmPlayerStats::Initialize();
}

RemoteSettingsReplyFeeder::~RemoteSettingsReplyFeeder() {
  prefs_.reset();
  sim_.reset();
}

bool RemoteSettingsReplyFeeder::Feed(std::string_view bytes) {
  std::string text(bytes);
  bool allReady = true;
  {
    // A failed handshake makes the provider read the cache; the success after it replaces what was read.
    QelGmRemoteSettings provider;
    engine::PlayerPrefs::Store().SetString("settings", text);
    QelGm::FailHandshake();
    ReadEveryKey(provider, text);
    Object reply;
    reply.Set("playerId", 1);
    reply.Set("settings", text);
    QelGm::CompleteHandshake(std::move(reply));
    ReadEveryKey(provider, text);
    sim_->StepSeconds(kReadinessSeconds);
    allReady = allReady && provider.IsInitialized();
  }
  if (std::optional<Object> reply = ReadObject(bytes)) {
    // The whole reply, whatever it holds: a refused one leaves the provider to the cache as well.
    QelGmRemoteSettings provider;
    const engine::json::Value* settings = reply->Find("settings");
    std::string settingsText = settings != nullptr && settings->IsString() ? settings->AsString() : std::string();
    QelGm::CompleteHandshake(std::move(*reply));
    ReadEveryKey(provider, settingsText);
    sim_->StepSeconds(kReadinessSeconds);
    allReady = allReady && provider.IsInitialized();
  }
  return allReady;
}

}  // namespace testing_support
