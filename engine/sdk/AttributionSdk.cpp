/*
 * Plays the attribution service from a script inside the process. Start checks the token, marks
 * the session running and queues RunSession on the worker, which settles the session as failed or
 * succeeded and, after the first success, schedules the attribution and deep link callbacks. The
 * session state and the id are shared between the caller's thread and the worker under mutex_,
 * while the script is const and read without it. The config's callbacks run with the mutex
 * released, so one that calls Adid does not deadlock.
 */
#include "engine/sdk/AttributionSdk.h"

#include <algorithm>
#include <memory>
#include <random>

#include "engine/base/Log.h"

namespace engine {
namespace {

AttributionSdk* current = nullptr;

// The length is tested first, so an empty token fails here rather than passing all_of, which is
// true for an empty range. "abc123def456" passes; "ABC123def456" fails at its first character.
bool IsAppToken(const std::string& token) {
  return token.size() == 12 &&
         std::all_of(token.begin(), token.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string FreshAdid() {
  // Both bounds of the distribution are inclusive, so 0 to 15 covers exactly the 16 characters
  // indexed below.
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string adid;
  for (int i = 0; i < 32; ++i) adid += "0123456789abcdef"[digit(device)];
  return adid;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

AttributionSdk::Script AttributionSdk::OrganicInstall() {
  Script script;
  script.adid = FreshAdid();
  AttributionRecord organic;
  organic.trackerName = "Organic";
  organic.network = "Organic";
  // The same id goes into the record, so the attribution callback agrees with sessionSuccess and
  // Adid.
  organic.adid = script.adid;
  script.attributions.emplace_back(std::move(organic));
  script.attributionDelay = std::chrono::milliseconds(500);
  return script;
}

// failuresLeft_ reads the member script_, not the moved-from parameter; this works because script_
// is declared earlier and so is initialized first.
AttributionSdk::AttributionSdk(Script script) : script_(std::move(script)), failuresLeft_(script_.failedSessions) {
  if (current != nullptr) Log::Error("A second attribution SDK was created; the newest one is now current.");
  current = this;
}

AttributionSdk::~AttributionSdk() {
  // Stopped before the rest, because queued tasks capture this and use its members.
  worker_.Stop();
  // If a newer SDK has taken over, destroying the older one leaves the newer one current.
  if (current == this) current = nullptr;
}

AttributionSdk* AttributionSdk::Current() { return current; }

bool AttributionSdk::Start(AttributionConfig config) {
  ++startCount_;
  if (!IsAppToken(config.appToken)) {
    Log::Error(config.appToken.empty()
                   ? "The attribution SDK refused to start: the app token is empty."
                   : "The attribution SDK refused to start: the app token is not 12 lowercase letters and digits.");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    // Running also covers a session that has succeeded, since RunSession changes the state only on
    // failure. A start therefore passes from Off or Failed.
    if (session_ == SessionState::Running) {
      Log::Warning("The attribution SDK is already started; the start was ignored.");
      return false;
    }
    session_ = SessionState::Running;
  }
  std::string line = "Attribution SDK started: ";
  line += config.environment == AttributionConfig::Environment::Production ? "production" : "sandbox";
  line += " environment, its own log output ";
  line += config.suppressLogOutput ? "suppressed" : "on";
  line += ", sending in the background ";
  line += OnOff(config.sendInBackground);
  line += ", event buffering ";
  line += OnOff(config.eventBuffering);
  line += ", opening deferred deep links ";
  line += OnOff(config.openDeferredDeeplinks);
  line += config.attributionChanged ? ", attribution callback set." : ", no attribution callback.";
  Log::Info(line);
  // This moves the config away, so the log line has to be built before it. Shared ownership keeps
  // the config alive for the task after Start has returned.
  auto shared = std::make_shared<const AttributionConfig>(std::move(config));
  worker_.Schedule(std::chrono::steady_clock::now(), [this, shared] { RunSession(*shared); });
  return true;
}

void AttributionSdk::TrackEvent(const std::string& eventToken) {
  if (eventToken.empty()) {
    Log::Warning("The attribution SDK refused an event without a token.");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Only Off drops the event; after a failed session events are still recorded.
    if (session_ == SessionState::Off) {
      Log::Warning("The attribution SDK is not started; the event \"" + eventToken + "\" was dropped.");
      return;
    }
  }
  trackedEvents_.push_back(eventToken);
  Log::Info("Attribution SDK: tracked the event \"" + eventToken + "\".");
}

void AttributionSdk::TrackAdRevenue(const std::string& source, const std::string& impressionJson) {
  if (impressionJson.empty()) {
    Log::Warning("The attribution SDK refused ad revenue without an impression record.");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (session_ == SessionState::Off) {
      Log::Warning("The attribution SDK is not started; ad revenue from \"" + source + "\" was dropped.");
      return;
    }
  }
  trackedAdRevenue_.emplace_back(source, impressionJson);
  Log::Info("Attribution SDK: tracked ad revenue from \"" + source + "\".");
}

std::string AttributionSdk::Adid() const {
  // The worker writes adid_, so the copy is made under the lock.
  std::lock_guard lock(mutex_);
  return adid_;
}

void AttributionSdk::DeliverPendingCallbacks() { worker_.DeliverPending(); }

// Worker thread: a session's answer, and after the first successful one what the service knows of the install.
void AttributionSdk::RunSession(const AttributionConfig& config) {
  bool failed = false;
  bool first = false;
  {
    // The outcome is settled under the lock and kept in locals, so the callbacks below run without
    // it. With failedSessions at 2, the first two sessions fail, taking failuresLeft_ from 2 to 1
    // to 0, and the third succeeds.
    std::lock_guard lock(mutex_);
    failed = failuresLeft_ > 0;
    if (failed) {
      --failuresLeft_;
      session_ = SessionState::Failed;
    } else {
      adid_ = script_.adid;
      first = !firstSessionDone_;
      firstSessionDone_ = true;
    }
  }
  if (failed) {
    if (config.sessionFailure) config.sessionFailure();
    return;
  }
  if (config.sessionSuccess) config.sessionSuccess(script_.adid);
  if (!first) return;
  // The later callbacks outlive this call, so they share a copy of the config instead of holding
  // the reference.
  auto shared = std::make_shared<const AttributionConfig>(config);
  std::chrono::steady_clock::time_point due = std::chrono::steady_clock::now();
  if (config.attributionChanged) {
    for (const std::optional<AttributionRecord>& attribution : script_.attributions) {
      // The delay accumulates: three entries at 500 ms are due 500, 1000 and 1500 ms from now.
      due += script_.attributionDelay;
      worker_.Schedule(due, [shared, attribution] { shared->attributionChanged(attribution); });
    }
  }
  // Here due still holds the time of the last attribution, so the link is not due before it.
  // Without an attribution callback it is due at once.
  if (config.deferredDeeplink && !script_.deferredDeeplink.empty())
    worker_.Schedule(due, [shared, uri = script_.deferredDeeplink] { shared->deferredDeeplink(uri); });
}

}  // namespace engine
