#include "core/gm/QelGm.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/config/QelGameConfig.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/remote/QelGmRemoteSettings.h"
#include "core/remote/RemoteVariable.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/json/Value.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::DateTime;
using engine::json::Object;
using engine::json::Value;
using Qelvane::Plugins::QelLog::DebugLevels;
namespace Rs = Qelvane::Plugins::QelGameMaster::RemoteSettings;

struct FacadeState {
  engine::Event<const Object&, const QelGmGameSettings&> initialized;
  engine::Event<> initializationFailed;
  // Never released: remote variables made as statics may still unsubscribe from it at exit.
  QelRemoteSettingsProvider* remoteSettings = nullptr;
  int64_t playerId = 0;
  Object parameters;
  QelGmGameSettings gameSettings;
  engine::TimeSpan serverClientTimeDiff;
  DateTime serverTime;
  std::optional<std::string> trackerUrl;
  Qelvane::Plugins::QelLog::QelLog log{"QelGm", DebugLevels::Debug};
};

FacadeState& State() {
  static FacadeState state;
  return state;
}

// The clock difference is kept as measured, so a device clock set back later must not push the result out of range.
DateTime Shifted(DateTime now, engine::TimeSpan difference) {
  int64_t ticks = now.Ticks() - difference.Ticks();
  return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), engine::DateTimeKind::Utc);
}

void SetServerTime(DateTime serverTime) {
  FacadeState& state = State();
  state.serverTime = serverTime;
  state.serverClientTimeDiff = engine::Time::UtcNow() - serverTime;
  state.log.Info("Server Time is set to " + QelGm::ServerTimeNow().ToString() + ", Time Difference is " +
                 engine::NumberFormat::FormatDouble(state.serverClientTimeDiff.TotalSeconds()));
}

// Milliseconds since 1970; none or less gives the earliest date there is.
void TakeServerTime(const Value& member) {
  std::optional<int64_t> milliseconds = member.TryGetInt64();
  if (!milliseconds) {
    engine::Log::Error("The handshake's \"serverTime\" is not an integer; the device clock stays in use.");
    return;
  }
  if (*milliseconds <= 0) {
    SetServerTime(DateTime(0, engine::DateTimeKind::Utc));
    return;
  }
  try {
    SetServerTime(DateTime::FromUnixTimeMilliseconds(*milliseconds));
  } catch (const std::out_of_range&) {
    engine::Log::Error("The handshake's \"serverTime\" " + std::to_string(*milliseconds) +
                       " lies past the last representable date; the device clock stays in use.");
  }
}

QelGmGameSettings ReadGameSettings(const Object& reply) {
  const Value* member = reply.Find("gameSettings");
  if (member == nullptr || !member->IsString()) {
    engine::Log::Error("The handshake reply has no \"gameSettings\" text; nothing of the game settings is taken.");
    return {};
  }
  return QelGmGameSettings::FromJsonText(member->AsString());
}

}  // namespace

engine::EventView<const Object&, const QelGmGameSettings&> QelGm::Initialized() { return State().initialized.View(); }

engine::EventView<> QelGm::InitializationFailed() { return State().initializationFailed.View(); }

bool QelGm::IsInitialized() { return State().playerId != 0; }

int64_t QelGm::PlayerId() { return State().playerId; }

DateTime QelGm::ServerTimeNow() {
  DateTime now = engine::Time::UtcNow();
  return IsInitialized() ? Shifted(now, State().serverClientTimeDiff) : now;
}

QelRemoteSettingsProvider& QelGm::RemoteSettings() {
  FacadeState& state = State();
  if (state.remoteSettings == nullptr) {
    state.remoteSettings = new Rs::QelGmRemoteSettings();
    Rs::RemoteVariable::AttachWaiting();
  }
  return *state.remoteSettings;
}

const std::string& QelGm::QelGmTrackerUrl() {
  std::optional<std::string>& url = State().trackerUrl;
  if (!url) {
    const std::string& base = Qelvane::Models::QelGameConfig::QelReportingServerUrl();
    url = base.empty() ? std::string() : base + "/tracker";
  }
  return *url;
}

void QelGm::DoAfterInitialized(InitializedAction action) {
  FacadeState& state = State();
  if (IsInitialized()) {
    action(state.parameters, state.gameSettings);
    return;
  }
  auto id = std::make_shared<uint64_t>(0);
  *id = state.initialized
            .Subscribe([id, action = std::move(action)](const Object&, const QelGmGameSettings&) {
              State().initialized.Unsubscribe(*id);
              action(State().parameters, State().gameSettings);
            })
            .Release();
}

void QelGm::DoAfterInitialized(std::function<void()> action) {
  if (IsInitialized()) {
    action();
    return;
  }
  auto id = std::make_shared<uint64_t>(0);
  *id = State()
            .initialized
            .Subscribe([id, action = std::move(action)](const Object&, const QelGmGameSettings&) {
              State().initialized.Unsubscribe(*id);
              action();
            })
            .Release();
}

void QelGm::CompleteHandshake(Object reply) {
  const Value* playerId = reply.Find("playerId");
  std::optional<int64_t> id = playerId != nullptr ? playerId->TryGetInt64() : std::nullopt;
  if (!id) {
    engine::Log::Error("The handshake reply has no integer \"playerId\"; the attempt counts as failed.");
    FailHandshake();
    return;
  }
  FacadeState& state = State();
  state.parameters = std::move(reply);
  state.playerId = *id;
  state.gameSettings = ReadGameSettings(state.parameters);
  if (const Value* serverTime = state.parameters.Find("serverTime")) TakeServerTime(*serverTime);
  state.initialized.Raise(state.parameters, state.gameSettings);
  engine::Log::Info("Initialization completed! PlayerId: " + std::to_string(*id));
}

void QelGm::FailHandshake() { State().initializationFailed.Raise(); }

}  // namespace Qelvane::Plugins::QelGameMaster
