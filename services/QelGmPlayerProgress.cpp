/*
 * Times named steps of play and sends their totals to the backend. A step lives in running_ until
 * StopProgress moves it to finished_, or to waiting_ while a send is under way. SendRoutine posts
 * all of finished_ and empties it when the backend accepts, which is why nothing may be added to
 * it during a send. When the backend rejects the steps or the handshake is still to come, they are
 * written to the preferences and sent again later; the constructor picks up what an earlier run
 * left there.
 */
#include "services/QelGmPlayerProgress.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmHelper.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::json::Array;
using engine::json::Object;
using engine::json::Value;
using QelCoroutine::CoroutineController;

// Marks the send under way: StopProgress and SendProgress both test this key to decide whether
// finished_ may be touched or a send started.
constexpr const char* kSendKey = "sendProgress";
// A separate key, so a pending retry does not count as a send: a step stopped in the meantime is
// merged and sent at once.
constexpr const char* kRetryKey = "retrySendProgress";
constexpr float kRetryInterval = 10.0f;

// Used for both the request and the stored text. StepFrom reads the same four names back, so a
// renamed field has to change in both places, and steps stored under the old name no longer read.
Object StepObject(const PlayerProgress& step) {
  Object object;
  object.Set("stepName", step.stepName);
  object.Set("stepCount", step.stepCount);
  object.Set("stepDuration", step.stepDuration);
  object.Set("status", step.status);
  return object;
}

// Gives a step only if all four fields are present and of the right kind; LoadStored drops the
// whole store when one step fails.
std::optional<PlayerProgress> StepFrom(const Value& value) {
  const Object* object = value.TryGetObject();
  if (object == nullptr) return std::nullopt;
  const Value* name = object->Find("stepName");
  const Value* count = object->Find("stepCount");
  const Value* duration = object->Find("stepDuration");
  const Value* status = object->Find("status");
  if (name == nullptr || !name->IsString() || count == nullptr || duration == nullptr || status == nullptr)
    return std::nullopt;
  std::optional<int64_t> countValue = count->TryGetInt64();
  std::optional<int64_t> durationValue = duration->TryGetInt64();
  std::optional<int64_t> statusValue = status->TryGetInt64();
  // Checked before the casts below, which would otherwise change the value: 3000000000 is a valid
  // int64_t but above INT32_MAX, so its step is refused.
  auto fits = [](std::optional<int64_t> v) { return v && *v >= INT32_MIN && *v <= INT32_MAX; };
  if (!fits(countValue) || !fits(durationValue) || !fits(statusValue)) return std::nullopt;
  PlayerProgress step;
  step.stepName = name->AsString();
  step.stepCount = static_cast<int>(*countValue);
  step.stepDuration = static_cast<int>(*durationValue);
  step.status = static_cast<int>(*statusValue);
  return step;
}

}  // namespace

QelGmPlayerProgress::QelGmPlayerProgress() {
  QelGm::DoAfterInitialized([this](const Object&, const QelGmGameSettings& gameSettings) {
    initialized_ = true;
    trackProgressActive_ = gameSettings.TrackProgress();
    log_.Debug(trackProgressActive_ ? "Progress tracking is on" : "Progress tracking is off");
  });
  pauseSubscription_ =
      Controllers::GameBaseController::PauseStateChanged().Subscribe([this](bool paused) { OnPaused(paused); });
  // Losing the focus counts as a pause, hence the negation. As both events lead to OnPaused, a
  // step can be told to pause twice in a row.
  focusSubscription_ =
      Controllers::GameBaseController::FocusStateChanged().Subscribe([this](bool focused) { OnPaused(!focused); });
  // Steps left by an earlier run are sent without waiting for a new one to finish. If LoadStored
  // drops them, SendProgress stops at its check for an empty list; if the handshake is not done,
  // SendRoutine stores them again and waits.
  if (engine::PlayerPrefs::Store().HasKey(kPreferenceKey)) {
    LoadStored();
    SendProgress();
  }
}

void QelGmPlayerProgress::OnPaused(bool paused) {
  for (auto& [name, step] : running_) {
    if (paused) {
      step.Pause();
    } else {
      step.Resume();
    }
  }
}

void QelGmPlayerProgress::StartProgress(const std::string& stepName) {
  log_.Debug("Progress Started: " + stepName);
  // try_emplace leaves an existing entry alone, so a second start under the same name is logged
  // and the first timing goes on.
  if (!running_.try_emplace(stepName, PlayerProgress(stepName)).second)
    log_.Error("Same progress with key: " + stepName + "is ALREADY being tracked!");
}

void QelGmPlayerProgress::StopProgress(const std::string& stepName, int status) {
  auto found = running_.find(stepName);
  if (found == running_.end()) {
    log_.Error("Player progress with key " + stepName + " does NOT exist!");
    return;
  }
  log_.Debug("Progress Stopped.Name:" + stepName + " Status:" + std::to_string(status));
  // Moved out before the erase, which destroys the map's entry.
  PlayerProgress step = std::move(found->second);
  running_.erase(found);
  step.Finalize(status);
  // The send under way empties finished_ when it is accepted, so a step merged now would be lost
  // without being sent. It waits until SendRoutine merges it.
  if (CoroutineController::IsCoroutineRunning(kSendKey)) {
    waiting_.push_back(std::move(step));
    return;
  }
  Merge(std::move(step));
  SendProgress();
}

// Adds the step to the one already held under the same key, or appends it. A held step with count
// 2 and duration 30 that meets one with count 1 and duration 45 becomes 3 and 75; its name and
// status stay those of the first.
void QelGmPlayerProgress::Merge(PlayerProgress step) {
  const std::string key = step.Key();
  auto found = std::find_if(finished_.begin(), finished_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found == finished_.end()) {
    finished_.emplace_back(key, std::move(step));
    return;
  }
  found->second.stepCount += step.stepCount;
  found->second.stepDuration += step.stepDuration;
}

// Called by SendRoutine alone, at points where finished_ is no longer needed for a request.
void QelGmPlayerProgress::MergeWaiting() {
  for (PlayerProgress& step : waiting_) {
    log_.Debug("Adding Waiting Progress: " + step.Key() + " to Finalized Dictionary");
    Merge(std::move(step));
  }
  waiting_.clear();
}

void QelGmPlayerProgress::SendProgress() {
  if (finished_.empty()) {
    log_.Error("PlayerProgressCollection is EMPTY");
    return;
  }
  // The call is dropped and not queued: steps stopped during a send are in waiting_, and the
  // running routine deals with them at its end.
  if (CoroutineController::IsCoroutineRunning(kSendKey)) return;
  CoroutineController::StartCoroutine(SendRoutine(), std::string(kSendKey));
}

// The backend gets the steps alone, in the order of finished_; the keys matter only to the stored
// form.
std::string QelGmPlayerProgress::ProgressText() const {
  Array steps;
  for (const auto& [key, step] : finished_) steps.emplace_back(StepObject(step));
  return engine::json::Dump(Value(std::move(steps)));
}

// Writes two lists side by side, where the key at an index belongs to the value at the same index,
// and replaces what was stored before. LoadStored refuses lists of different lengths.
void QelGmPlayerProgress::SaveProgress() {
  Array keys;
  Array values;
  for (const auto& [key, step] : finished_) {
    keys.emplace_back(key);
    values.emplace_back(StepObject(step));
  }
  Object stored;
  stored.Set("_keys", std::move(keys));
  stored.Set("_values", std::move(values));
  engine::PlayerPrefs::Store().SetString(kPreferenceKey, engine::json::Dump(Value(std::move(stored))));
}

void QelGmPlayerProgress::DeleteProgress() {
  if (engine::PlayerPrefs::Store().HasKey(kPreferenceKey)) engine::PlayerPrefs::Store().DeleteKey(kPreferenceKey);
}

// An unreadable store is dropped rather than sent again and again.
void QelGmPlayerProgress::LoadStored() {
  std::string text = engine::PlayerPrefs::Store().GetString(kPreferenceKey);
  engine::json::ParseResult parsed = engine::json::Parse(text);
  // Each lookup yields null when the one before it failed, so the single test of readable covers
  // bad JSON, a missing list and a wrong type.
  const Object* stored = parsed ? parsed.value->TryGetObject() : nullptr;
  const Value* keys = stored != nullptr ? stored->Find("_keys") : nullptr;
  const Value* values = stored != nullptr ? stored->Find("_values") : nullptr;
  bool readable = keys != nullptr && values != nullptr && keys->IsArray() && values->IsArray() &&
                  keys->AsArray().size() == values->AsArray().size();
  // Filled apart from finished_, so that a store that breaks off halfway leaves no part of its
  // steps behind.
  std::vector<std::pair<std::string, PlayerProgress>> loaded;
  // readable is tested first, which keeps the null lists from being used and ends the loop at the
  // first bad entry.
  for (size_t i = 0; readable && i < keys->AsArray().size(); ++i) {
    std::optional<PlayerProgress> step = StepFrom(values->AsArray()[i]);
    readable = keys->AsArray()[i].IsString() && step.has_value();
    if (readable) loaded.emplace_back(keys->AsArray()[i].AsString(), std::move(*step));
  }
  if (!readable) {
    engine::Log::Error("The stored \"playerProgress\" does not read; its steps are dropped.");
    DeleteProgress();
    return;
  }
  finished_ = std::move(loaded);
}

// Runs one send from the check of the handshake to the handling of the reply. It ends early
// without a handshake, keeping the steps, or with tracking off, discarding them.
engine::Routine QelGmPlayerProgress::SendRoutine() {
  if (!QelGm::IsInitialized()) {
    log_.Error("QelGm is NOT Initialized yet!");
    // Steps can be stopped several times before the handshake; the flag keeps these calls from
    // each adding a callback and thus a send of their own.
    if (!waitingForHandshake_) {
      waitingForHandshake_ = true;
      QelGm::DoAfterInitialized([this] {
        waitingForHandshake_ = false;
        SendProgress();
      });
    }
    // Steps finished since the send was asked for are kept too.
    MergeWaiting();
    // Stored so that the steps outlast a run that ends before the handshake.
    SaveProgress();
    co_return;
  }
  // Known only after the handshake, so steps may have gathered by now; they are dropped in all
  // three containers and in the preferences.
  if (!trackProgressActive_) {
    waiting_.clear();
    running_.clear();
    finished_.clear();
    DeleteProgress();
    co_return;
  }
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(QelGm::PlayerId()));
  form.AddField("progress", ProgressText());
  // Shared with the request's callback, so a reply that comes after this coroutine has gone still
  // has somewhere to write.
  auto result = std::make_shared<std::optional<engine::HttpResult>>();
  engine::HttpRequestDesc desc;
  desc.timeoutMs = 10000;
  desc.connectTimeoutMs = 10000;
  // Without a client the result is filled in at once with status 0, so the wait below has nothing
  // to wait for.
  if (engine::HttpClient* client = engine::HttpClient::TryCurrent()) {
    client->Post(kUpdatePlayerProgressPath, form, [result](const engine::HttpResult& done) { *result = done; }, desc);
  } else {
    *result = engine::HttpResult{0, {}, "no HTTP client", 0};
  }
  log_.Debug("Sending UpdatePlayerProgress request");
  // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
  engine::WaitUntil replied([result] { return result->has_value(); });
  // The game goes on while this is suspended, so StopProgress may be called; it sees the send key
  // and uses waiting_.
  co_yield std::move(replied);

  const engine::HttpResult& reply = **result;
  std::optional<Object> parsed;
  QelGmHelper::GetServerResult(reply.body, parsed);
  const Value* code = parsed ? parsed->Find("ServerReturnCode") : nullptr;
  // A reply is rejected if it cannot be read or its code is -1. A missing code, or one that is not
  // an integer, counts as accepted, because an empty optional never equals -1. The HTTP status has
  // no say in this and is only logged.
  const bool rejected = !parsed || (code != nullptr && code->TryGetInt64() == -1);
  const std::string rejection =
      "UpdatePlayerProgress REJECTED! responseCode: " + std::to_string(reply.status) + " errorCode: " +
      engine::Log::Excerpt(reply.body);
  if (rejected) {
    log_.Error(rejection);
    SaveProgress();
    // finished_ still holds the steps, so the retry sends them together with whatever has been
    // merged by then.
    CoroutineController::DoAfterGivenTime(
        kRetryInterval, [this] { SendProgress(); }, std::string(kRetryKey), true, true);
  } else {
    if (reply.status != 200) log_.Error(rejection);
    finished_.clear();
    DeleteProgress();
  }
  // Has to follow the clearing above; merged earlier, the waiting steps would be wiped without
  // being sent.
  MergeWaiting();
  // Put off instead of called directly, because SendProgress does nothing while this coroutine
  // still counts as running. After a rejection the retry above sends the merged steps.
  if (!rejected && !finished_.empty()) CoroutineController::DoAfterFixedUpdate([this] { SendProgress(); }, {}, true);
}

}  // namespace Qelvane::Plugins::QelGameMaster
