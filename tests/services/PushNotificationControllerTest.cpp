/*
 * Checks when the push client starts, registers, asks for permission and schedules notifications,
 * with a scripted SDK giving the device's answers. The client comes up only after the controller
 * was initialized and a handshake arrived, and only if neither the backend's settings nor the
 * remote ones switch push off. SDK answers then need two steps to become visible: their delivery,
 * and a frame in which the dispatcher hands them to the game. The second fixture adds the screens
 * on an iPhone platform and drives the permission popup through result panels and button presses.
 */
#include "services/PushNotificationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/PushNotificationSdk.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MatchStatistics.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/PlayerStats.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/CustomizableButtonElement.h"
#include "ui/popups/GeneralInformationPopup.h"

namespace {

using engine::LogType;
using engine::PushNotificationSdk;
using engine::RuntimePlatform;
using engine::json::Object;
using Game::Scripts::Controllers::PushNotificationController;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelLog::QelLog;
using Qelvane::Plugins::QelStats::PlayerStats;
using Strings = std::vector<std::string>;

// The id expected after the default handshake reply. It is 2 to the power of 53 plus 1, which a
// double cannot hold, so an id that passed through a floating-point number would come out ending
// in 992.
constexpr const char* kPlayerId = "9007199254740993";

// A refused permission makes the SDK answer without a push token, even though the script still
// names one.
PushNotificationSdk::Script Device(bool permissionRefused = false) {
  PushNotificationSdk::Script script;
  script.userId = "push-user-7";
  script.pushToken = "secret-token-7";
  script.permissionRefused = permissionRefused;
  return script;
}

PushNotificationController& Controller() { return PushNotificationController::Instance(); }

class PushNotificationControllerTest : public ::testing::Test {
 protected:
  PushNotificationControllerTest() {
    // The template ids set here are what the scheduled messages must carry: the HourlyReward
    // notification is expected to go out with template-hourly. A name without a template, such as
    // Unknown, schedules nothing.
    Qelvane::Models::DeploymentSettings settings;
    settings.pushSdkKey = "push-app-1";
    settings.pushTemplateTest = "template-test";
    settings.pushTemplateHourlyReward = "template-hourly";
    Qelvane::Models::QelGameConfig::SetDeploymentSettings(settings);
  }
  // The switch is static and outlives the test. Left on, it would let the token into the log of a
  // later test that checks for its absence.
  ~PushNotificationControllerTest() override { QelLog::IsDebugModeOn = false; }

  /// Brings the save up (seed run.store first) over a push SDK answering by the script, and starts the controller
  /// for the platform.
  void Launch(RuntimePlatform platform = RuntimePlatform::Desktop, PushNotificationSdk::Script script = Device()) {
    run.BringUp();
    sdk = std::make_unique<PushNotificationSdk>(std::move(script));
    // The controller is one shared instance, so each launch sets the platform instead of relying
    // on what an earlier test left there.
    Controller().Platform = platform;
    Controller().Initialize();
  }
  /// The backend's handshake reply, with push on or off in its game settings.
  static void Handshake(bool pushInGameSettings = true) {
    Object reply = testing_support::LoopbackBackend::DefaultHandshakeReply();
    // The game settings travel as JSON text inside the JSON reply. They are parsed, changed in one
    // field and written back as text, so the other default settings stay as they were.
    Object gameSettings = engine::json::Parse(reply.Find("gameSettings")->AsString()).value->AsObject();
    gameSettings.Set("pushEnabled", pushInGameSettings);
    reply.Set("gameSettings", engine::json::Dump(engine::json::Value(std::move(gameSettings))));
    ASSERT_TRUE(QelGm::CompleteHandshake(std::move(reply)));
  }
  /// Lets the SDK answer everything it has to, then runs the frame that hands it to the game.
  void Settle() {
    sdk->DeliverPendingCallbacks();
    run.sim.StepFrames(1);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Carries the SDK's answers over to the game's frames. It is built from the run's engine and so
  // is declared after it, while the SDK comes last and is destroyed first.
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  std::unique_ptr<PushNotificationSdk> sdk;
};

TEST_F(PushNotificationControllerTest, UnstartedItRefusesEveryNotificationAndNeverStartsTheSdk) {
  run.BringUp();
  // The SDK exists but Initialize is never called on the controller, which shows that a handshake
  // with push enabled is not enough to start it.
  sdk = std::make_unique<PushNotificationSdk>(Device());
  Handshake();
  PushNotificationController::SendNotification("HourlyReward", engine::TimeSpan::FromSeconds(3600));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "PushNotificationController is NOT initialized!"));
  EXPECT_FALSE(Controller().IsInitialized());
  EXPECT_FALSE(sdk->IsStarted());
  EXPECT_TRUE(sdk->PostedMessages().empty());
}

TEST_F(PushNotificationControllerTest, TheBackendsPushSwitchOffKeepsTheClientAway) {
  Launch();
  Handshake(false);
  EXPECT_FALSE(Controller().IsInitialized());
  EXPECT_FALSE(sdk->IsStarted());
}

TEST_F(PushNotificationControllerTest, TheRemotePushSwitchOffKeepsTheClientAway) {
  // The run is offline, so the remote settings are the cached ones.
  run.store->SetString("settings", R"({"pushEnabled":"False"})");
  Launch();
  // The backend's own switch is on here, so only the cached remote value can keep the client away.
  // That value is the text False, not a JSON boolean as in the game settings.
  Handshake();
  EXPECT_FALSE(Controller().IsInitialized());
  EXPECT_FALSE(sdk->IsStarted());
}

TEST_F(PushNotificationControllerTest, AFirstStartRegistersAndSubscribesWithoutAskingAndStoresTheIdsOnTheMainLoop) {
  // The subscription is made before the launch, so that an announcement coming too early would be
  // caught as well.
  Strings heard;
  auto token = PushNotificationController::PushAttributesAvailable().Subscribe(
      [&heard](std::string id, std::string pushToken) { heard.push_back(id + " " + pushToken); });
  Launch();
  EXPECT_FALSE(sdk->IsStarted()) << "the client waits for the handshake";
  Handshake();
  ASSERT_TRUE(Controller().IsInitialized());
  ASSERT_TRUE(sdk->IsStarted());
  const engine::PushSdkSettings settings = sdk->Settings();
  EXPECT_FALSE(settings.autoPrompt);
  EXPECT_TRUE(settings.inAppLaunchUrls);
  EXPECT_FALSE(settings.displayInForeground);
  EXPECT_EQ(sdk->ExternalUserId(), kPlayerId);
  EXPECT_TRUE(sdk->RegistrationRequested());
  EXPECT_TRUE(PlayerData::PushRegistered());
  // The optional keeps three states apart: subscribed, unsubscribed, and never told anything,
  // which is what a later start on a registered device expects.
  EXPECT_EQ(sdk->Subscribed(), std::optional<bool>(true));
  EXPECT_TRUE(PlayerStats::Get<bool>("PushSubscribed"));

  // The SDK answers on its own thread; the game hears it only in the next frame.
  sdk->DeliverPendingCallbacks();
  EXPECT_TRUE(PlayerData::PushToken().empty());
  EXPECT_TRUE(heard.empty());
  run.sim.StepFrames(1);
  EXPECT_EQ(PlayerData::PushServiceId(), "push-user-7");
  EXPECT_EQ(PlayerData::PushToken(), "secret-token-7");
  EXPECT_TRUE(PushNotificationController::IsPushAttributesAvailable());
  EXPECT_EQ(heard, Strings{"push-user-7 secret-token-7"});
  EXPECT_EQ(sdk->ExternalUserIdCount(), 2) << "set again with the ids";

  // With the debug switch off nothing of the token reaches the log.
  for (const engine::LogEntry& entry : recorder.Entries())
    EXPECT_EQ(entry.message.find("secret-token-7"), std::string::npos) << entry.message;
  // A repeated start must not register the handshake or the SDK a second time; it ends in a
  // warning.
  Controller().Initialize();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "the second start was ignored"));
}

TEST_F(PushNotificationControllerTest, ALaterStartOnARegisteredDeviceAsksTheSdkForNothingMore) {
  // Platform and device script are the same as in the first start, so this stored flag alone
  // accounts for the missing registration, ids request and subscription.
  run.store->SetBool("PushRegistered", true);
  Launch();
  Handshake();
  Settle();
  EXPECT_TRUE(sdk->IsStarted());
  EXPECT_FALSE(sdk->RegistrationRequested());
  EXPECT_EQ(sdk->IdsRequestCount(), 0);
  EXPECT_FALSE(sdk->Subscribed().has_value());
}

TEST_F(PushNotificationControllerTest, IdsWithoutATokenAreNotStoredNorReported) {
  QelLog::IsDebugModeOn = true;
  Strings heard;
  auto token = PushNotificationController::PushAttributesAvailable().Subscribe(
      [&heard](std::string id, std::string pushToken) { heard.push_back(id + " " + pushToken); });
  // The answer still comes, but without a token. The service id is then not stored either, so the
  // two are kept together or not at all.
  Launch(RuntimePlatform::Desktop, Device(true));
  Handshake();
  Settle();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Push info is INCOMPLETE! Do Not send to server"));
  EXPECT_TRUE(PlayerData::PushServiceId().empty());
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(PushNotificationController::IsPushAttributesAvailable());
}

TEST_F(PushNotificationControllerTest, AScheduledNotificationCarriesItsTemplateThePlayerTheSendTimeAndTheExtrasAfter) {
  QelLog::IsDebugModeOn = true;
  Launch();
  Handshake();
  Settle();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "secret-token-7")) << "the token is logged only for debugging";

  // The extras cover three cases: a new text, a key the notification already uses, and a number.
  // The clashing send_after is dropped with a warning, while campaign and soft follow the
  // notification's own keys in the order they were set.
  Object extras;
  extras.Set("campaign", "spring");
  extras.Set("send_after", "now");
  extras.Set("soft", 150);
  // Worked out right before the call, with no frame stepped in between, so that both send times
  // format to the same text.
  const std::string oneHourOn = (engine::Time::UtcNow() + engine::TimeSpan::FromSeconds(3600)).ToString("U");
  PushNotificationController::SendNotification("HourlyReward", engine::TimeSpan::FromSeconds(3600), &extras);
  ASSERT_EQ(sdk->PostedMessages().size(), 1u);
  const Object message = sdk->PostedMessages().back();
  Strings keys;
  for (const auto& [key, value] : message.Members()) keys.push_back(key);
  // Compares the order as well as the names, so a new field in the message has to be added here at
  // its place.
  EXPECT_EQ(keys, (Strings{"template_id", "include_external_user_ids", "send_after", "ios_badgeType", "ios_badgeCount",
                           "android_led_color", "android_accent_color", "campaign", "soft"}));
  EXPECT_EQ(message.Find("template_id")->AsString(), "template-hourly");
  // The player is sent as a list of one, and the id as a quoted text, which keeps all its digits.
  EXPECT_EQ(engine::json::Dump(*message.Find("include_external_user_ids")), R"(["9007199254740993"])");
  EXPECT_EQ(message.Find("send_after")->AsString(), oneHourOn) << "an extra does not replace the send time";
  EXPECT_EQ(message.Find("ios_badgeType")->AsString(), "Increase");
  EXPECT_EQ(message.Find("ios_badgeCount")->AsInt64(), 1);
  EXPECT_EQ(message.Find("android_led_color")->AsString(), "#FF048DFF");
  EXPECT_EQ(message.Find("soft")->AsInt64(), 150);
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "\"send_after\" would replace the notification's own"));
  Settle();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Push is scheduled"));

  sdk->FailNextPost("Rate limited");
  PushNotificationController::SendNotification("Test", engine::TimeSpan::FromSeconds(60));
  Settle();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Push CAN NOT be scheduled"));
  PushNotificationController::SendNotification("Unknown", engine::TimeSpan::FromSeconds(60));
  // The two are the hourly notification and the Test one; a post that the SDK rejects is counted
  // as well.
  EXPECT_EQ(sdk->PostedMessages().size(), 2u) << "an unknown template schedules nothing";
}

/// An iPhone run with the screens, so the permission popup opens on the result panel.
class PushPermissionTest : public PushNotificationControllerTest {
 protected:
  /// Brings the run up with these remote settings (cached: the run is offline).
  void Launch(const std::string& remoteSettings = "{}") {
    // Stored before the base launch, because that brings the save up and initializes the
    // controller.
    run.store->SetString("settings", remoteSettings);
    PushNotificationControllerTest::Launch(RuntimePlatform::IPhonePlayer);
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    Handshake();
    Settle();
  }

  /// Finishes a match that brings the count of finished matches to the given one, and shows the result panel.
  void FinishMatch(int totalPlayCount) {
    // The count is set directly, so a test can jump from 5 to 7 or 10 without playing the matches
    // between.
    PlayerData::Instance().SetTotalPlayCount(totalPlayCount);
    // The offer is tied to the result panel opening. A panel still open from the last match is
    // closed first and given three frames to go, so that the next one opens afresh.
    if (managers.Panels->CompareActiveContentType("GameOverPanel")) {
      managers.Panels->Close();
      run.sim.StepFrames(3);
    }
    managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(
        Game::Scripts::Models::MatchStatistics{}, 0, PlayerData::World(), 4, 0.0f, 0));
    run.sim.StepSeconds(1.0);
  }

  // Gives null when no popup is open and also when the open one is of another kind, so a null here
  // means that the permission popup is not showing.
  Game::Scripts::Views::GeneralInformationPopup* Prompt() const {
    return dynamic_cast<Game::Scripts::Views::GeneralInformationPopup*>(managers.Popups->ActivePopupView());
  }

  // Needs an open prompt. Empty slots and inactive buttons are left out, so the result is what the
  // player can see, from first to last.
  Strings Captions() const {
    Strings captions;
    for (const auto& button : Prompt()->Buttons)
      if (button.Get() != nullptr && button->GetGameObject().ActiveSelf()) captions.push_back(button->Text());
    return captions;
  }

  // The index counts every slot of the popup, including hidden ones: 0 is yes, 1 is later and 2 is
  // no thanks. A press needs both pointer events, and the second stepped afterwards gives the
  // popup time to close.
  void Press(size_t index) {
    auto* button = Prompt()->Buttons.at(index)->ButtonElement();
    engine::ui::PointerEventData pointer;
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
    run.sim.StepSeconds(1.0);
  }

  // English is fixed because the captions are compared as English text.
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
};

TEST_F(PushPermissionTest, ThePromptComesOnTheResultPanelEveryFifthMatchUntilThePlayerSaysYes) {
  Launch();
  EXPECT_FALSE(sdk->RegistrationRequested()) << "iOS waits for the player's answer";
  PushNotificationController::SendNotification("HourlyReward", engine::TimeSpan::FromSeconds(60));
  EXPECT_TRUE(sdk->PostedMessages().empty()) << "an unregistered device schedules nothing";

  // With the interval at five, the counts 4 and 7 are not multiples and bring nothing, while 5 and
  // 10 do. The count 15 would too, but by then the player has answered.
  FinishMatch(4);
  EXPECT_EQ(Prompt(), nullptr);
  FinishMatch(5);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Title->GetText(), engine::Localization::Current().TranslateOrName("PushNotifications/Description"));
  EXPECT_EQ(Captions(), (Strings{"YES", "LATER", "NO, THANKS"}));
  EXPECT_EQ(Prompt()->Buttons[0]->Color(), PushNotificationController::kAcceptColor);
  EXPECT_EQ(Prompt()->Buttons[1]->Color(), PushNotificationController::kLaterColor);
  EXPECT_EQ(Prompt()->CloseButton.Get(), nullptr) << "only an answer closes it";
  Press(1);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_FALSE(PlayerData::PushAsked()) << "later is no answer";

  FinishMatch(7);
  EXPECT_EQ(Prompt(), nullptr);
  FinishMatch(10);
  ASSERT_NE(Prompt(), nullptr);
  Press(0);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(PlayerData::PushAsked());
  EXPECT_TRUE(sdk->RegistrationRequested());
  EXPECT_EQ(sdk->Subscribed(), std::optional<bool>(true));
  Settle();
  EXPECT_EQ(PlayerData::PushToken(), "secret-token-7");

  FinishMatch(15);
  EXPECT_EQ(Prompt(), nullptr) << "answered: never offered again";
}

TEST_F(PushPermissionTest, NoThanksIsAnAnswerThatRegistersNothing) {
  Launch();
  FinishMatch(5);
  ASSERT_NE(Prompt(), nullptr);
  Press(2);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(PlayerData::PushAsked());
  EXPECT_FALSE(sdk->RegistrationRequested());
  // Ten is a multiple of the interval, so the prompt stays away only because the refusal was
  // recorded as an answer.
  FinishMatch(10);
  EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(PushPermissionTest, ARemoteIntervalOfZeroOffersNoPromptRatherThanDividingByIt) {
  Launch(R"({"permissionInterval":"0"})");
  // Makes sure that the cached text arrived as the number 0; otherwise the missing prompt would
  // prove nothing about it.
  ASSERT_EQ(Controller().PermissionInterval.Get(), 0);
  // An integer remainder by zero is undefined in C++, so the zero has to be caught before the
  // count is divided. Both a count of 0 and a normal one are tried.
  FinishMatch(0);
  FinishMatch(5);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_FALSE(PlayerData::PushAsked());
}

}  // namespace
