/*
 * Carries out the handshake with the backend and keeps its result for the rest of the game.
 * Initialize starts a routine that builds the form, posts it, waits for the answer and passes it
 * to HandleInitializeResponse. An accepted reply is stored first and then announced through the
 * initialized event; a failed one schedules another attempt and raises the failure event.
 * Everything shared sits in one state record, where a player id other than 0 means that a
 * handshake has succeeded. CreateModules is a separate step that the handshake does not trigger.
 */
#include "core/gm/QelGm.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/config/GameConfig.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmHelper.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "core/models/QelPlayerData.h"
#include "core/models/navparams/LoadingOverlayParams.h"
#include "core/remote/QelGmRemoteSettings.h"
#include "core/remote/RemoteVariable.h"
#include "economy/QelGmRewards.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/device/SystemLanguage.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/routine/Routine.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/utility/DeviceUtility.h"
#include "framework/utility/ObservableList.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/QelGmLeaderboard.h"
#include "services/QelGmCrossPromotion.h"
#include "services/QelGmPlayerProgress.h"
#include "services/QelGmReporting.h"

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
  // Doubles as the initialised flag: 0 means that no reply has been accepted yet, which is why a
  // reply with the id 0 is refused.
  int64_t playerId = 0;
  Object parameters;
  QelGmGameSettings gameSettings;
  // Device time minus server time, so it is positive when the device clock runs ahead.
  engine::TimeSpan serverClientTimeDiff;
  DateTime serverTime;
  // Has no value until the address is first asked for; an empty text is a valid cached answer.
  std::optional<std::string> trackerUrl;
  // Set by the first failure step and not cleared by a later success.
  bool failedOnce = false;
  bool retryPending = false;
  // The modules live for the whole run, like the facade's static state.
  bool modulesCreated = false;
  // The module pointers stay null until CreateModules has run.
  QelGmReporting* reporting = nullptr;
  QelGmLiveTune* liveTune = nullptr;
  QelGmCrossPromotion* crossPromotion = nullptr;
  QelGmPlayerProgress* playerProgress = nullptr;
  QelLeaderboard::QelGmLeaderboard* leaderboard = nullptr;
  QelRewards::QelGmRewards* rewards = nullptr;
  Qelvane::Plugins::QelLog::QelLog log{"QelGm", DebugLevels::Debug};
};

FacadeState& State() {
  static FacadeState state;
  return state;
}

// The clock difference is kept as measured, so a device clock set back later must not push the result out of range.
DateTime Shifted(DateTime now, engine::TimeSpan difference) {
  // If the device showed 12:05 when the server said 12:00, the difference is 5 minutes, and a
  // device time of 12:15 gives 12:10.
  int64_t ticks = now.Ticks() - difference.Ticks();
  return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), engine::DateTimeKind::Utc);
}

void SetServerTime(DateTime serverTime) {
  FacadeState& state = State();
  state.serverTime = serverTime;
  state.serverClientTimeDiff = engine::Time::UtcNow() - serverTime;
  // ServerTimeNow applies the difference only once the player id is set, so the id must be stored
  // before this runs for the log to show server time.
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
  // The conversion throws for a value past the date range. Catching it here keeps an odd time from
  // failing a handshake that is otherwise good.
  try {
    SetServerTime(DateTime::FromUnixTimeMilliseconds(*milliseconds));
  } catch (const std::out_of_range&) {
    engine::Log::Error("The handshake's \"serverTime\" " + std::to_string(*milliseconds) +
                       " lies past the last representable date; the device clock stays in use.");
  }
}

// A "gameSettings" member that is there but does not read as a record refuses the reply; a missing one gives the
// defaults.
std::optional<QelGmGameSettings> ReadGameSettings(const Object& reply) {
  const Value* member = reply.Find("gameSettings");
  if (member == nullptr) {
    engine::Log::Error("The handshake reply has no \"gameSettings\" text; nothing of the game settings is taken.");
    return QelGmGameSettings();
  }
  const std::string* text = member->TryGetString();
  // The member is a text that itself holds JSON, not a nested object. It is parsed here just to
  // test its shape, so that "[]" or broken text is refused before FromJsonText reads it again.
  if (text == nullptr || !engine::json::Parse(*text).value.value_or(Value()).IsObject()) {
    engine::Log::Error("The handshake's \"gameSettings\" is no JSON object text; the attempt counts as failed.");
    return std::nullopt;
  }
  return QelGmGameSettings::FromJsonText(*text);
}

// An "abTestId" alone sets the id and keeps the group: the two are read independently.
void TakeAbTest(const Object& reply) {
  using Qelvane::Models::QelPlayerData;
  const Value* id = reply.Find("abTestId");
  // Without an id the group is not looked at, so a group sent alone changes nothing.
  if (id == nullptr) return;
  std::optional<int64_t> idValue = id->TryGetInt64();
  // The range is tested before the cast narrows the value: 2147483648 is refused instead of
  // turning into another number.
  if (idValue && *idValue >= INT32_MIN && *idValue <= INT32_MAX) {
    QelPlayerData::SetAbTestId(static_cast<int>(*idValue));
  } else {
    engine::Log::Error("The handshake's \"abTestId\" is no 32-bit integer; the A/B test id stays.");
  }
  const Value* group = reply.Find("abTestGroup");
  if (group == nullptr) return;
  std::optional<int64_t> groupValue = group->TryGetInt64();
  if (groupValue && *groupValue >= INT32_MIN && *groupValue <= INT32_MAX) {
    QelPlayerData::SetAbTestGroup(static_cast<int>(*groupValue));
  } else {
    engine::Log::Error("The handshake's \"abTestGroup\" is no 32-bit integer; the A/B test group stays.");
  }
}

// Checks the reply and, when it holds, stores it; false leaves the facade as it was.
bool TakeReply(Object& reply) {
  const Value* playerId = reply.Find("playerId");
  std::optional<int64_t> id = playerId != nullptr ? playerId->TryGetInt64() : std::nullopt;
  if (!id) {
    engine::Log::Error("The handshake reply has no integer \"playerId\"; the attempt counts as failed.");
    return false;
  }
  if (*id == 0) {
    engine::Log::Error("The handshake reply's \"playerId\" is 0; the attempt counts as failed.");
    return false;
  }
  std::optional<QelGmGameSettings> gameSettings = ReadGameSettings(reply);
  if (!gameSettings) return false;
  FacadeState& state = State();
  // The tests that can refuse the reply are done by now, and the id and settings have been copied
  // out of it. The move takes the caller's object apart, so later members are read from the stored
  // parameters.
  state.parameters = std::move(reply);
  state.playerId = *id;
  TakeAbTest(state.parameters);
  state.gameSettings = std::move(*gameSettings);
  // Comes after the player id is stored, because setting the time logs ServerTimeNow. A time that
  // cannot be read does not fail the reply.
  if (const Value* serverTime = state.parameters.Find("serverTime")) TakeServerTime(*serverTime);
  return true;
}

// The player id is the only credential of every later request, so the log shows just enough to tell players apart.
std::string MaskedPlayerId(int64_t playerId) {
  const std::string digits = std::to_string(playerId);
  // 123456789 is logged as "***6789". The length test is needed because size() - 4 is unsigned and
  // would wrap around for a shorter text.
  return "***" + (digits.size() > 4 ? digits.substr(digits.size() - 4) : digits);
}

void RaiseInitialized() {
  FacadeState& state = State();
  // The id, parameters and settings are stored by now, so a handler that calls IsInitialized gets
  // true, and an action it passes to DoAfterInitialized runs at once.
  state.initialized.Raise(state.parameters, state.gameSettings);
  engine::Log::Info("Initialization completed! PlayerId: " + MaskedPlayerId(state.playerId));
}

// Every failed attempt: the later ones wait 10 s of real time and get the longer time-out without an overlay.
// Failures that come while a retry is already due share it, so attempts never multiply.
void RunFailureStep() {
  FacadeState& state = State();
  // Set before the event at the end, so handlers already see HasFailedOnce as true.
  state.failedOnce = true;
  if (!state.retryPending) {
    state.retryPending = true;
    Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(
        10.0f,
        [] {
          // Cleared before the new attempt starts; otherwise a failure of that attempt would find
          // a retry still marked as due and schedule none.
          State().retryPending = false;
          QelGm::Initialize();
        },
        std::nullopt, false, true);
  }
  state.initializationFailed.Raise();
}

void OpenLoadingOverlayIfStillWaiting() {
  // The timer behind this call is not cancelled when the answer arrives, so it has to find out for
  // itself whether the handshake has already succeeded or failed.
  if (State().failedOnce || QelGm::IsInitialized()) return;
  auto* overlay = Qelvane::Plugins::QelNavigation::Nav::Overlay();
  if (overlay == nullptr) {
    engine::Log::Error("The handshake takes long, but there is no overlay manager to show the loading overlay.");
    return;
  }
  overlay->Open(std::make_shared<Game::Scripts::Models::NavParams::LoadingOverlayParams>(false));
}

void CloseLoadingOverlay() {
  auto* overlay = Qelvane::Plugins::QelNavigation::Nav::Overlay();
  if (overlay == nullptr) return;
  // Closes the active overlay only if it is the loading one; an overlay opened for something else
  // stays.
  const auto* active = overlay->ActiveOverlayView();
  if (active != nullptr && active->ContentType == Game::Scripts::Models::NavParams::LoadingOverlayParams::kContentType)
    overlay->Close();
}

// The player's leaderboard profile as the profile mapper writes it; empty (logged) when there is none to write.
std::string ProfileText() {
  using Game::Scripts::Models::PlayerProfile;
  std::shared_ptr<PlayerProfile> profile = Game::Scripts::Models::PlayerData::Instance().PlayerProfile();
  auto mapper = Qelvane::Plugins::Utility::Serialization::QelTypeMapper::GetMapper<PlayerProfile, std::string>();
  if (profile == nullptr || mapper == nullptr) {
    engine::Log::Error("The handshake has no player profile or no profile mapper; \"lbPlayerData\" goes empty.");
    return {};
  }
  return mapper->Map(*profile);
}

// Pauses at up to two points: for the advertising id in subscription mode, and for the answer. The
// reference to the state survives both pauses because the state is a static object.
engine::Routine InitializeRoutine() {
  FacadeState& state = State();
  // Built before any waiting, so the debug log shows the values as they were when the attempt
  // began.
  engine::HttpForm form = QelGm::BuildInitializeForm();
  std::string sent;
  for (const engine::HttpFormField& field : form.Fields())
    sent += "\n" + field.name + ": " + engine::Log::Excerpt(field.value);
  state.log.Debug("Initialization values:" + sent);
  if (Game::Scripts::Models::GameConfig::Instance().IsSubscriptionModeActive()) {
    // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
    engine::WaitUntil advertisingId([] { return !Qelvane::Models::QelPlayerData::AdvertisingId.empty(); });
    co_yield std::move(advertisingId);
    // The first form may have been built while the advertising id was empty and would then lack
    // "advertiserId". Building it again also picks up other values that changed during the wait.
    form = QelGm::BuildInitializeForm();
  }
  state.log.Info("Sending INITIALIZATION request");
  engine::HttpRequestDesc desc;
  // 5 seconds until a first failure, 10 seconds after it. Connecting gets the same limit as the
  // whole request.
  desc.timeoutMs = state.failedOnce ? 10000 : 5000;
  desc.connectTimeoutMs = desc.timeoutMs;
  if (!state.failedOnce) {
    // Started before the request goes out, so the 2 seconds cover the whole wait. Attempts after a
    // failure set no such timer.
    Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(
        2.0f, [] { OpenLoadingOverlayIfStillWaiting(); }, std::nullopt, false, true);
  }
  // The callback, the wait condition and this routine share the result, so it lives as long as any
  // of them needs it. The empty optional means that no answer has come yet.
  auto result = std::make_shared<std::optional<engine::HttpResult>>();
  if (engine::HttpClient* client = engine::HttpClient::TryCurrent()) {
    client->Post(QelGm::kInitializePath, form, [result](const engine::HttpResult& done) { *result = done; }, desc);
  } else {
    *result = engine::HttpResult{0, {}, "no HTTP client", 0};
  }
  engine::WaitUntil replied([result] { return result->has_value(); });
  co_yield std::move(replied);
  // Closed before the answer is handled, so that an overlay opened by a handler of either event
  // cannot be the one closed here.
  CloseLoadingOverlay();
  state.log.Info("Received initialization response.");
  QelGm::HandleInitializeResponse((*result)->status, (*result)->body, (*result)->error);
}

}  // namespace

engine::EventView<const Object&, const QelGmGameSettings&> QelGm::Initialized() { return State().initialized.View(); }

engine::EventView<> QelGm::InitializationFailed() { return State().initializationFailed.View(); }

bool QelGm::IsInitialized() { return State().playerId != 0; }

int64_t QelGm::PlayerId() { return State().playerId; }

DateTime QelGm::ServerTimeNow() {
  DateTime now = engine::Time::UtcNow();
  // Until a handshake succeeds this is simply the device's UTC time.
  return IsInitialized() ? Shifted(now, State().serverClientTimeDiff) : now;
}

QelRemoteSettingsProvider& QelGm::RemoteSettings() {
  FacadeState& state = State();
  if (state.remoteSettings == nullptr) {
    // Stored before AttachWaiting runs, so that a call back into RemoteSettings from there finds
    // this provider instead of making a second one.
    state.remoteSettings = new Rs::QelGmRemoteSettings();
    Rs::RemoteVariable::AttachWaiting();
  }
  return *state.remoteSettings;
}

const std::string& QelGm::QelGmTrackerUrl() {
  std::optional<std::string>& url = State().trackerUrl;
  // Worked out once and kept, so the deployment settings must be installed before the first call;
  // later ones do not change it. An empty base gives an empty address and not a bare "/tracker".
  if (!url) {
    const std::string& base = Qelvane::Models::QelGameConfig::QelReportingServerUrl();
    url = base.empty() ? std::string() : base + "/tracker";
  }
  return *url;
}

void QelGm::DoAfterInitialized(InitializedAction action) {
  FacadeState& state = State();
  // After a successful handshake the action runs inside this call; before that it waits for the
  // event and runs once.
  if (IsInitialized()) {
    action(state.parameters, state.gameSettings);
    return;
  }
  // The handler needs its own subscription id, which exists only after Subscribe returns. Both
  // sides therefore share this number: the handler captures the pointer, and the id is written
  // through it afterwards.
  auto id = std::make_shared<uint64_t>(0);
  *id = state.initialized
            .Subscribe([id, action = std::move(action)](const Object&, const QelGmGameSettings&) {
              // Unsubscribed before the action runs, so a later handshake does not run the action
              // a second time.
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
  // The same one-time subscription as in the other overload, for actions that need neither
  // parameters nor settings.
  auto id = std::make_shared<uint64_t>(0);
  *id = State()
            .initialized
            .Subscribe([id, action = std::move(action)](const Object&, const QelGmGameSettings&) {
              State().initialized.Unsubscribe(*id);
              action();
            })
            .Release();
}

// Takes a reply that is already parsed and applies the same checks as the network path, without
// sending a request.
bool QelGm::CompleteHandshake(Object reply) {
  if (!TakeReply(reply)) {
    FailHandshake();
    return false;
  }
  RaiseInitialized();
  return true;
}

// Only raises the event. Unlike the failure step of a real request, it schedules no retry and
// leaves HasFailedOnce unchanged.
void QelGm::FailHandshake() { State().initializationFailed.Raise(); }

bool QelGm::HasFailedOnce() { return State().failedOnce; }

void QelGm::CreateModules() {
  FacadeState& state = State();
  if (state.modulesCreated) {
    engine::Log::Error("The backend modules exist already; they are made once per run.");
    return;
  }
  // Set before the first module is made, so a constructor that came back here would get the error
  // instead of a second set of modules.
  state.modulesCreated = true;
  // The order counts: each pointer is set once its constructor has returned, so a module can reach
  // the ones made before it, while the getters of later ones still give null.
  state.reporting = new QelGmReporting();
  state.liveTune = new QelGmLiveTune();
  // A bring-up that opened the gate itself already let the player data load.
  if (!QelGmPlayerStats::IsInitialized()) QelGmPlayerStats::Initialize();
  state.crossPromotion = new QelGmCrossPromotion();
  state.playerProgress = new QelGmPlayerProgress();
  state.leaderboard = new QelLeaderboard::QelGmLeaderboard();
  state.rewards = new QelRewards::QelGmRewards();
}

QelGmReporting* QelGm::Reporting() { return State().reporting; }
QelGmLiveTune* QelGm::LiveTune() { return State().liveTune; }
QelGmCrossPromotion* QelGm::CrossPromotion() { return State().crossPromotion; }
QelGmPlayerProgress* QelGm::PlayerProgress() { return State().playerProgress; }
QelLeaderboard::QelGmLeaderboard* QelGm::Leaderboard() { return State().leaderboard; }
QelRewards::QelGmRewards* QelGm::Rewards() { return State().rewards; }

// The outcome is reported through the two events and not to the caller. The retry timer enters
// here as well.
void QelGm::Initialize() {
  State().log.Info("Initialization is started");
  Qelvane::Plugins::QelCoroutine::CoroutineController::StartCoroutine(InitializeRoutine());
}

// Reads every value at the time of the call. Most optional values are left out when empty, so the
// backend can tell a missing value from one that was sent.
engine::HttpForm QelGm::BuildInitializeForm() {
  using Game::Scripts::Models::GameConfig;
  using Game::Scripts::Models::PlayerData;
  using Qelvane::Models::QelGameConfig;
  using Qelvane::Models::QelPlayerData;
  engine::HttpForm form;
  form.AddField("gameId", std::to_string(GameConfig::Instance().GameId()));
  form.AddField("platform", std::to_string(QelGameConfig::PlatformId()));
  form.AddField("environment", std::to_string(QelGameConfig::Environment()));
  form.AddField("deviceId", QelPlayerData::DeviceId());
  form.AddField("userAge", std::to_string(QelPlayerData::UserAge()));
  form.AddField("lang", engine::SystemLanguageName());
  form.AddField("deviceModel", Qelvane::Plugins::Utility::DeviceUtility::GetDeviceModel());
  form.AddField("deviceOs", Qelvane::Plugins::Utility::DeviceUtility::GetDeviceOs());
  form.AddField("clientVersion", engine::NumberFormat::FormatFloat(QelGameConfig::ClientVersion()));
  std::string leagueIds;
  // The comma goes in front of every id but the first: 3 and 7 give "3,7". Without ids the field
  // is not sent at all.
  for (int id : QelPlayerData::LeagueIds()) {
    if (!leagueIds.empty()) leagueIds += ',';
    leagueIds += std::to_string(id);
  }
  if (!leagueIds.empty()) form.AddField("leaderboards", leagueIds);
  // The value is always empty; the presence of the field is what carries the information.
  if (!PlayerData::LeagueReady()) form.AddField("notReadyForLb", "");
  form.AddField("lbPlayerData", ProfileText());
  if (!QelPlayerData::AdvertisingId.empty()) form.AddField("advertiserId", QelPlayerData::AdvertisingId);
  // The source is sent only together with its id.
  if (!QelPlayerData::CrossPromotionId.empty()) {
    form.AddField("crossPromotionId", QelPlayerData::CrossPromotionId);
    form.AddField("crossPromotionSource", QelPlayerData::CrossPromotionSource);
  }
  form.AddField("refSource", QelPlayerData::GetNonEmptyRefSource());
  if (std::string attributionId = QelPlayerData::AttributionId(); !attributionId.empty())
    form.AddField("adjustId", attributionId);
  if (!QelPlayerData::RefCampaign.empty()) form.AddField("refCampaign", QelPlayerData::RefCampaign);
  if (!QelPlayerData::RefAdGroup.empty()) form.AddField("refAdGroup", QelPlayerData::RefAdGroup);
  if (!QelPlayerData::RefCreative.empty()) form.AddField("refCreative", QelPlayerData::RefCreative);
  return form;
}

bool QelGm::HandleInitializeResponse(int status, std::string_view text, std::string_view error) {
  std::optional<Object> parameters;
  // The body is read only at status 200; for any other status the parameters stay empty and the
  // stored ones are not touched.
  bool passed = status == 200 && QelGmHelper::GetServerResult(text, parameters);
  // Copied and not moved, because TakeReply still needs the parsed reply below. A 200 answer whose
  // body yields no parameters clears the stored ones.
  if (status == 200) State().parameters = parameters ? *parameters : Object();
  if (!passed) {
    std::string message = "Initialization FAILED!\nresponseCode: " + std::to_string(status);
    message += "\nerror: ";
    message += error;
    message += "\ntext: ";
    message += engine::Log::Excerpt(text);
    State().log.Error(message);
    RunFailureStep();
    return false;
  }
  // A reply can be well formed and still be refused here, for instance for a missing player id. It
  // then gets the same retry and event as a failed request.
  if (!TakeReply(*parameters)) {
    RunFailureStep();
    return false;
  }
  RaiseInitialized();
  return true;
}

}  // namespace Qelvane::Plugins::QelGameMaster
