/*
 * Drives a scripted push-notification SDK through start, registration, id requests, posts and
 * opened notifications. Each test builds the SDK from a script, collects callbacks as strings in a
 * Heard, and calls DeliverPendingCallbacks to bring pending answers in at a chosen moment.
 * Callbacks arrive on a thread of the SDK's own, so Heard locks its list and notes whether a call
 * came in on the test's thread. Callbacks hold the Heard by reference, so it has to live until
 * they are delivered or dropped.
 */
#include "engine/sdk/PushNotificationSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::PushNotificationOpenedResult;
using engine::PushNotificationSdk;
using engine::PushSdkSettings;
using engine::json::Array;
using engine::json::Object;
using engine::json::Value;

/// What the SDK called back, and whether any of it came on the test's own thread.
struct Heard {
  // Guards calls and the write to onCallerThread. The tests read that flag without the lock, after
  // DeliverPendingCallbacks has returned.
  std::mutex mutex;
  std::vector<std::string> calls;
  bool onCallerThread = false;
  // Taken at construction, so a Heard has to be created on the thread that callbacks must not use.
  std::thread::id caller = std::this_thread::get_id();

  void Add(std::string call) {
    std::lock_guard lock(mutex);
    if (std::this_thread::get_id() == caller) onCallerThread = true;
    calls.push_back(std::move(call));
  }
  // Returns a copy, so a test compares a snapshot that a later callback cannot change under it.
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

PushNotificationSdk::Script Device(bool permissionRefused = false) {
  PushNotificationSdk::Script script;
  script.userId = "user-1";
  script.pushToken = "token-1";
  script.permissionRefused = permissionRefused;
  // An hour keeps registration from finishing by itself during a test, so it stays under way until
  // DeliverPendingCallbacks completes it. The zero delay for ids means that any wait seen for them
  // comes from the registration.
  script.registrationDelay = std::chrono::hours(1);
  script.idsDelay = std::chrono::milliseconds(0);
  return script;
}

// With the automatic prompt off, StartInit does not register the device, which lets each test
// choose when registration begins.
PushSdkSettings Quiet() { return PushSdkSettings{.autoPrompt = false, .inAppLaunchUrls = true, .displayInForeground = false}; }

// A message the service accepts from a registered device. The refusal cases each spoil one field
// of it, so a refusal can be traced to that field.
Object Message(const char* templateId = "tmpl-1") {
  Object message;
  message.Set("template_id", templateId);
  message.Set("include_external_user_ids", Array{Value("42")});
  message.Set("send_after", "Friday, 18 December 2026 09:00:00");
  return message;
}

// Joins user and token with a space, so an empty token is recorded as "user-1 " with the space
// left at the end.
void AskIds(PushNotificationSdk& sdk, Heard& heard) {
  sdk.IdsAvailable([&heard](const std::string& user, const std::string& token) { heard.Add(user + " " + token); });
}

void Post(PushNotificationSdk& sdk, Heard& heard, Object message) {
  sdk.PostNotification(
      std::move(message), [&heard](const std::string&) { heard.Add("posted"); },
      [&heard](const std::string& error) { heard.Add("refused " + error); });
}

TEST(PushNotificationSdkTest, AStartIsRefusedWithoutAnAppIdAndOnlyTheFirstStartCounts) {
  testing_support::LogRecorder recorder;
  PushNotificationSdk sdk(Device());
  EXPECT_FALSE(sdk.StartInit("", Quiet(), nullptr));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the app id is empty"));
  EXPECT_FALSE(sdk.IsStarted());
  EXPECT_TRUE(sdk.StartInit("app-1", Quiet(), nullptr));
  // Default settings have the automatic prompt on, so a second start that took effect would flip
  // autoPrompt to true.
  EXPECT_FALSE(sdk.StartInit("app-1", PushSdkSettings{}, nullptr));
  EXPECT_FALSE(sdk.Settings().autoPrompt) << "the second start changed nothing";
  EXPECT_FALSE(sdk.RegistrationRequested()) << "no automatic prompt, no registration";

  PushNotificationSdk prompting(Device());
  prompting.StartInit("app-1", PushSdkSettings{}, nullptr);
  EXPECT_TRUE(prompting.RegistrationRequested()) << "the automatic prompt registers at start";
}

TEST(PushNotificationSdkTest, IdsComeFromTheSdksThreadAndCarryTheTokenOnlyOnceRegisteredWithPermission) {
  testing_support::LogRecorder recorder;
  Heard heard;
  PushNotificationSdk sdk(Device());
  sdk.StartInit("app-1", Quiet(), nullptr);
  AskIds(sdk, heard);
  sdk.DeliverPendingCallbacks();
  EXPECT_EQ(heard.Calls(), std::vector<std::string>{"user-1 "}) << "not registered: no token";

  sdk.RegisterForPushNotifications();
  AskIds(sdk, heard);
  EXPECT_FALSE(sdk.IsRegistered()) << "registration takes its time";
  // Gives a premature answer time to arrive. The list must still hold just the first, token-less
  // entry afterwards.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(heard.Calls().size(), 1u) << "the ids wait for the registration under way";
  sdk.DeliverPendingCallbacks();
  EXPECT_TRUE(sdk.IsRegistered());
  EXPECT_EQ(heard.Calls(), (std::vector<std::string>{"user-1 ", "user-1 token-1"}));
  EXPECT_FALSE(heard.onCallerThread);
  EXPECT_EQ(sdk.IdsRequestCount(), 2);
  // The push token must not leak into any log message, whatever its level.
  for (const engine::LogEntry& entry : recorder.Entries()) EXPECT_EQ(entry.message.find("token-1"), std::string::npos);

  Heard refused;
  PushNotificationSdk denied(Device(true));
  denied.StartInit("app-1", Quiet(), nullptr);
  denied.RegisterForPushNotifications();
  AskIds(denied, refused);
  denied.DeliverPendingCallbacks();
  EXPECT_EQ(refused.Calls(), std::vector<std::string>{"user-1 "}) << "permission refused: no token";
}

TEST(PushNotificationSdkTest, APostIsAnsweredLaterOnTheSdksThreadAndRefusedWhenTheServiceCannotTakeIt) {
  Heard heard;
  PushNotificationSdk sdk(Device());
  sdk.StartInit("app-1", Quiet(), nullptr);
  // Posted before registration is requested. Registering ahead of the delivery does not rescue the
  // post, but that delivery leaves the device registered, which the cases below depend on.
  Post(sdk, heard, Message());
  sdk.RegisterForPushNotifications();
  sdk.DeliverPendingCallbacks();
  EXPECT_EQ(heard.Calls(), std::vector<std::string>{R"(refused {"errors":["The device is not registered for push notifications"]})"});

  struct Case {
    const char* what;
    Object message;
    bool accepted;
  };
  Object noRecipient = Message();
  noRecipient.Set("include_external_user_ids", Array{});
  Object noTime = Message();
  noTime.Set("send_after", 5);
  const std::vector<Case> cases{
      {"a whole message", Message(), true},
      {"an empty template id", Message(""), false},
      {"no recipient", noRecipient, false},
      {"a send time that is not a text", noTime, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard one;
    Post(sdk, one, c.message);
    EXPECT_TRUE(one.Calls().empty()) << "the answer comes later";
    sdk.DeliverPendingCallbacks();
    ASSERT_EQ(one.Calls().size(), 1u);
    EXPECT_EQ(one.Calls()[0] == "posted", c.accepted) << one.Calls()[0];
    EXPECT_FALSE(one.onCallerThread);
  }
  // The scripted failure is used up by one post: the first is refused with this text and the
  // second goes through.
  sdk.FailNextPost("Rate limited");
  Heard scripted;
  Post(sdk, scripted, Message());
  Post(sdk, scripted, Message());
  sdk.DeliverPendingCallbacks();
  EXPECT_EQ(scripted.Calls(), (std::vector<std::string>{R"(refused {"errors":["Rate limited"]})", "posted"}));
  // Refused posts are recorded too: 1 before registration, 4 from the cases and 2 here.
  EXPECT_EQ(sdk.PostedMessages().size(), 7u);
}

TEST(PushNotificationSdkTest, AnOpenedNotificationReachesTheOpenedHandlerOnTheSdksThreadAndNothingRunsAfterTheSdkIsGone) {
  Heard heard;
  auto sdk = std::make_unique<PushNotificationSdk>(Device());
  // No handler exists yet, so this one is lost rather than kept for the start. The later list
  // holds only "Come back!".
  sdk->OpenNotification({"before the start", std::nullopt, ""});
  sdk->DeliverPendingCallbacks();
  sdk->StartInit("app-1", Quiet(), [&heard](const PushNotificationOpenedResult& result) {
    // Covers both a result without data and data without the key; either would be recorded as -1.
    const Value* soft = result.additionalData ? result.additionalData->Find("soft") : nullptr;
    heard.Add(result.body + " " + std::to_string(soft != nullptr ? soft->AsInt64() : -1) + " " + result.actionId);
  });
  Object data;
  data.Set("soft", 150);
  sdk->OpenNotification({"Come back!", data, "claim"});
  sdk->DeliverPendingCallbacks();
  EXPECT_EQ(heard.Calls(), std::vector<std::string>{"Come back! 150 claim"});
  EXPECT_FALSE(heard.onCallerThread);

  sdk->RegisterForPushNotifications();
  // Held back by the hour-long registration, so the request is still pending when the SDK is
  // destroyed. The single entry counted afterwards is the opened notification from before.
  AskIds(*sdk, heard);
  sdk.reset();
  EXPECT_EQ(heard.Calls().size(), 1u) << "what was not delivered is dropped with the SDK";
}

}  // namespace
