/*
 * Simulates a push service with delays taken from a script. Calls record their state under mutex_
 * and schedule the answer on the worker, where handlers run with the mutex released so that they
 * can call back into the SDK. StartInit comes first, then registration, which has to finish before
 * a post can be accepted or an ids answer can carry a token. The recorded calls can be read back
 * through the getters.
 */
#include "engine/sdk/PushNotificationSdk.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

PushNotificationSdk* current = nullptr;

std::string RandomHex(int digits) {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < digits; ++i) text += "0123456789abcdef"[digit(device)];
  return text;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

bool IsText(const json::Value* value) { return value != nullptr && value->IsString() && !value->AsString().empty(); }

bool IsListOfTexts(const json::Value* value) {
  // The empty list is ruled out explicitly, because all_of would accept it.
  if (value == nullptr || !value->IsArray() || value->AsArray().empty()) return false;
  const json::Array& list = value->AsArray();
  return std::all_of(list.begin(), list.end(), [](const json::Value& item) { return IsText(&item); });
}

}  // namespace

PushNotificationSdk::Script PushNotificationSdk::AnyDevice() {
  Script script;
  // The push service's user ids are UUIDs; tokens are long opaque texts.
  const std::string hex = RandomHex(32);
  // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12; the last substr takes all that remains
  // from position 20.
  script.userId = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
                  hex.substr(20);
  script.pushToken = RandomHex(64);
  return script;
}

PushNotificationSdk::PushNotificationSdk(Script script) : script_(std::move(script)) {
  if (current != nullptr) Log::Error("A second push SDK was created; the newest one is now current.");
  current = this;
}

PushNotificationSdk::~PushNotificationSdk() {
  // Stopped before the rest, because queued tasks capture this and lock its mutex.
  worker_.Stop();
  if (current == this) current = nullptr;
}

PushNotificationSdk* PushNotificationSdk::Current() { return current; }

bool PushNotificationSdk::StartInit(const std::string& appId, PushSdkSettings settings, OpenedHandler opened) {
  if (appId.empty()) {
    Log::Error("The push SDK refused to start: the app id is empty.");
    return false;
  }
  {
    // The lock is confined to this block because RegisterForPushNotifications, called further
    // down, locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    // Nothing resets started_, so an object can be started once in its life.
    if (started_) {
      Log::Warning("The push SDK is already started; the start was ignored.");
      return false;
    }
    started_ = true;
    settings_ = settings;
    opened_ = std::move(opened);
  }
  std::string line = "Push SDK started: automatic permission prompt ";
  line += OnOff(settings.autoPrompt);
  line += ", launch URLs inside the app ";
  line += OnOff(settings.inAppLaunchUrls);
  line += ", notifications shown in front of the app ";
  line += OnOff(settings.displayInForeground);
  line += ".";
  Log::Info(line);
  // A player who allows notifications from the automatic prompt registers the device with it.
  if (settings.autoPrompt) RegisterForPushNotifications();
  return true;
}

void PushNotificationSdk::RegisterForPushNotifications() {
  SdkWorker::Clock::time_point due;
  {
    std::lock_guard lock(mutex_);
    if (!started_) {
      Log::Warning("The push SDK is not started; the registration was dropped.");
      return;
    }
    // The flag stays set, so a call after the automatic prompt, or any repeat, neither schedules a
    // second registration nor moves registeredAt_.
    if (registrationRequested_) return;
    registrationRequested_ = true;
    // This is the planned time, stored before the registration happens so that IdsAvailable can
    // schedule its answer after it.
    registeredAt_ = SdkWorker::Clock::now() + script_.registrationDelay;
    due = registeredAt_;
  }
  Log::Info("Push SDK: registering the device.");
  worker_.Schedule(due, [this] {
    std::lock_guard lock(mutex_);
    // Set even when the script refuses permission; the refusal shows up only as an empty token in
    // IdsAvailable.
    registered_ = true;
  });
}

void PushNotificationSdk::IdsAvailable(IdsHandler handler) {
  // The later of two times wins. With the default delays, a request made 100 ms after registration
  // began would be due at 150 ms, but registeredAt_ plus idsDelay gives 350 ms, so it is answered
  // then. Once registration is long past, this first value stands.
  SdkWorker::Clock::time_point due = SdkWorker::Clock::now() + script_.idsDelay;
  {
    std::lock_guard lock(mutex_);
    // Counted before the checks, so dropped requests and those with an empty handler are included.
    ++idsRequests_;
    if (!started_) {
      Log::Warning("The push SDK is not started; the ids request was dropped.");
      return;
    }
    // The ids wait for a registration under way.
    if (registrationRequested_) due = std::max(due, registeredAt_ + script_.idsDelay);
  }
  if (!handler) return;
  worker_.Schedule(due, [this, handler = std::move(handler)] {
    std::string token;
    {
      // The token is decided when the task runs, not when the ids were asked for, so a
      // registration that finished in between counts. The lock ends before the handler is called.
      std::lock_guard lock(mutex_);
      if (registered_ && !script_.permissionRefused) token = script_.pushToken;
    }
    handler(script_.userId, token);
  });
}

// The caller must hold mutex_. The first reason that applies is returned, so their order matters.
std::string PushNotificationSdk::RefusalOf(const json::Object& message) {
  if (!started_) return "The SDK is not started";
  if (!registered_) return "The device is not registered for push notifications";
  if (!IsText(message.Find("template_id"))) return "The message has no template id";
  if (!IsListOfTexts(message.Find("include_external_user_ids"))) return "The message names no recipient";
  if (!IsText(message.Find("send_after"))) return "The message has no send time";
  // Scripted errors are used oldest first, and only by a message that passed the checks above; a
  // malformed post leaves them for a later one.
  if (!postFailures_.empty()) {
    std::string error = std::move(postFailures_.front());
    postFailures_.pop_front();
    return error;
  }
  return {};
}

void PushNotificationSdk::PostNotification(json::Object message, PostHandler success, PostHandler failure) {
  std::string refusal;
  {
    std::lock_guard lock(mutex_);
    // Checked before the message is moved into posted_. The verdict is fixed now, not when the
    // answer is due: with the default delays, a post 200 ms after registration began is refused,
    // although the device is registered at 300 ms and the answer comes at 400 ms.
    refusal = RefusalOf(message);
    posted_.push_back(std::move(message));
  }
  Log::Info(refusal.empty() ? "Push SDK: posting a notification." : "Push SDK: a notification post fails: " + refusal + ".");
  worker_.ScheduleAfter(script_.postDelay, [refusal, success = std::move(success), failure = std::move(failure)] {
    if (refusal.empty()) {
      // Each accepted post gets a fresh id; the recipient count is 1 however many ids the message
      // lists.
      if (success) success(R"({"id":")" + RandomHex(32) + R"(","recipients":1})");
    } else if (failure) {
      failure(R"({"errors":[")" + refusal + R"("]})");
    }
  });
}

// Only records the choice. RefusalOf does not consult it, so posts are still accepted while
// unsubscribed.
void PushNotificationSdk::SetSubscription(bool subscribed) {
  {
    std::lock_guard lock(mutex_);
    subscribed_ = subscribed;
  }
  Log::Info(std::string("Push SDK: subscription ") + OnOff(subscribed) + ".");
}

void PushNotificationSdk::SetExternalUserId(const std::string& externalUserId) {
  std::lock_guard lock(mutex_);
  externalUserId_ = externalUserId;
  // Setting the same id again counts too.
  ++externalUserIdCount_;
}

bool PushNotificationSdk::IsStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

PushSdkSettings PushNotificationSdk::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

bool PushNotificationSdk::RegistrationRequested() const {
  std::lock_guard lock(mutex_);
  return registrationRequested_;
}

bool PushNotificationSdk::IsRegistered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

std::optional<bool> PushNotificationSdk::Subscribed() const {
  std::lock_guard lock(mutex_);
  return subscribed_;
}

std::string PushNotificationSdk::ExternalUserId() const {
  std::lock_guard lock(mutex_);
  return externalUserId_;
}

int PushNotificationSdk::ExternalUserIdCount() const {
  std::lock_guard lock(mutex_);
  return externalUserIdCount_;
}

int PushNotificationSdk::IdsRequestCount() const {
  std::lock_guard lock(mutex_);
  return idsRequests_;
}

std::vector<json::Object> PushNotificationSdk::PostedMessages() const {
  // Returns a copy, so the caller can walk the list without the lock while further posts are
  // added.
  std::lock_guard lock(mutex_);
  return posted_;
}

void PushNotificationSdk::FailNextPost(std::string error) {
  std::lock_guard lock(mutex_);
  postFailures_.push_back(std::move(error));
}

void PushNotificationSdk::OpenNotification(PushNotificationOpenedResult result) {
  auto opened = std::make_shared<PushNotificationOpenedResult>(std::move(result));
  worker_.ScheduleAfter(std::chrono::milliseconds(0), [this, opened] {
    OpenedHandler handler;
    {
      std::lock_guard lock(mutex_);
      // The handler is looked up when the task runs and copied out, so it is called with the mutex
      // free.
      handler = opened_;
    }
    if (handler) handler(*opened);
  });
}

}  // namespace engine
