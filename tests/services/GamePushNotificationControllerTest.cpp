/*
 * Follows an opened push notification from the SDK's thread to the coins it pays: the value under
 * soft is checked, a claim popup opens for it, and pressing the button adds the amount to the
 * save. Open queues a notification and Settle runs the frames in which the game reacts, so a test
 * calls both before it looks at the popup. Invalid amounts are also passed straight to the handler
 * and to the function that reads the number.
 */
#include "services/GamePushNotificationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/QelRewardElement.h"
#include "economy/QelRewardsController.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/PushNotificationSdk.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/PopupManager.h"
#include "leagues/NotificationReward.h"
#include "services/QelPushNotification.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/ClaimRewardPopup.h"

namespace {

using engine::LogType;
using engine::json::Array;
using engine::json::Object;
using engine::json::Value;
using Game::Scripts::Controllers::GamePushNotificationController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::ClaimRewardPopup;
using Qelvane::Plugins::QelLog::QelLog;
using Qelvane::Plugins::QelPush::QelPushNotification;

constexpr const char* kRefusal = "\"soft\" is not a whole number of coins";

// Soft(Value()) gives a soft key holding null, which is not the same payload as Object{} with no
// such key.
Object Soft(Value soft) {
  Object data;
  data.Set("soft", std::move(soft));
  return data;
}

/// A run with the screens and 100 coins, a started push client and the hub's hook on its opened notifications.
class GamePushNotificationControllerTest : public ::testing::Test {
 protected:
  // The order is needed: the push key and the starting coins go in before BringUp, and the client
  // comes last, once the settings and the SDK member exist.
  GamePushNotificationControllerTest() {
    Qelvane::Models::DeploymentSettings settings;
    settings.pushSdkKey = "push-app-1";
    Qelvane::Models::QelGameConfig::SetDeploymentSettings(settings);
    run.store->SetFloat("CurrencyAmount", 100.0f);
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    client = std::make_unique<QelPushNotification>();
  }
  // The debug flag is static and would otherwise stay on for later tests in the same process.
  ~GamePushNotificationControllerTest() override { QelLog::IsDebugModeOn = false; }

  /// The player opens a notification; the SDK reports it from its thread and the frames after it run.
  void Open(std::optional<Object> data, std::string body = "Your coins are waiting") {
    sdk.OpenNotification({std::move(body), std::move(data), ""});
    // This ends with the hand-over; the handler runs in the frames that Settle steps.
    sdk.DeliverPendingCallbacks();
  }
  /// Lets the waiting popups open and grow in.
  void Settle() { run.sim.StepSeconds(1.0); }

  // Null when no popup is open and also when the open one is of another type, so a test for no
  // popup at all asks ActivePopupView.
  ClaimRewardPopup* Active() const { return dynamic_cast<ClaimRewardPopup*>(managers.Popups->ActivePopupView()); }

  void PressClaim() {
    ClaimRewardPopup* popup = Active();
    // A failed ASSERT returns from this helper alone, and the calling test goes on.
    ASSERT_NE(popup, nullptr);
    engine::ui::PointerEventData pointer;
    popup->ClaimButton->OnPointerDown(pointer);
    popup->ClaimButton->OnPointerUp(pointer);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  engine::PushNotificationSdk sdk;
  Game::Zintar::Content::ScreenManagers managers;
  // Declared last, so it is destroyed first, while the SDK and the dispatcher still exist.
  std::unique_ptr<QelPushNotification> client;
};

TEST_F(GamePushNotificationControllerTest, ANotificationWith150SoftOpensItsRewardPopupOnTheMainLoopAndPaysOnce) {
  std::vector<std::string> heard;
  auto token = QelPushNotification::NotificationOpened().Subscribe(
      [&heard](const Object& data, const std::string&) { heard.push_back(engine::json::Dump(Value(data))); });
  // A second hook-up, as a later root's creation makes, replaces the first rather than paying twice.
  GamePushNotificationController::Initialize();

  Open(Soft(150));
  EXPECT_TRUE(heard.empty()) << "the SDK's thread does not reach the game";
  Settle();
  EXPECT_EQ(heard, std::vector<std::string>{R"({"soft":150})"});
  ClaimRewardPopup* popup = Active();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Elements.at("soft")->AmountText->GetText(), "150");
  PressClaim();
  // No frame is stepped between the two presses, so the second one reaches a popup that has
  // already been claimed: 100 + 150 stays 250.
  PressClaim();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 250.0f) << "paid once";
  EXPECT_FALSE(run.store->HasPendingChanges()) << "the coins are saved with the claim";
  EXPECT_FLOAT_EQ(run.store->GetFloat("CurrencyAmount"), 250.0f);
  Settle();
  EXPECT_EQ(Active(), nullptr) << "one popup";
  for (const engine::LogEntry& entry : recorder.Entries())
    EXPECT_EQ(entry.message.find("Your coins are waiting"), std::string::npos) << "the body stays out of the log";

  // Turned on after the loop above, because the debug log does write the body.
  QelLog::IsDebugModeOn = true;
  Open(std::nullopt, "Come back and play");
  Settle();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "HandleNotificationOpened:Come back and play"))
      << "written through the debug log only";
  EXPECT_EQ(heard.size(), 1u) << "a notification without data raises nothing";
}

TEST_F(GamePushNotificationControllerTest, ASoftThatIsNoWholeCoinAmountIsRefusedWithALogLineAndPaysNothing) {
  // 3e9 and 2^31 are whole but above the int limit of 2147483647, and true must not be read as 1.
  const std::vector<std::pair<const char*, Value>> refused{
      {"0", Value(0)},     {"-5", Value(-5)},   {"2.5", Value(2.5)}, {"3e9", Value(3e9)},
      {"abc", Value("abc")}, {"2^31", Value(int64_t{2147483648})}, {"true", Value(true)}, {"null", Value()}};
  for (const auto& [what, soft] : refused) {
    SCOPED_TRACE(what);
    recorder.Clear();
    // Calling the handler directly gives its warning at once, so one line can be counted for each
    // value without running frames.
    GamePushNotificationController::OnPushNotificationOpened(Soft(soft), "");
    EXPECT_EQ(recorder.Count(LogType::Warning, kRefusal), 1);
  }
  // The same refusal through the whole path, then a payload with no soft key; neither may open a
  // popup.
  Open(Soft(Value("abc")));
  Open(Object{});
  Settle();
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100.0f);

  // A reward of no coins is refused on its own too, however it comes.
  Qelvane::Plugins::QelRewards::QelRewardsController::QuickReward(
      0, std::make_shared<Qelvane::Plugins::QelLeaderboard::NotificationReward>(0));
  Settle();
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "A quick reward without a valid payload was refused"));
}

TEST(GamePushNotificationSoftTest, WholeCoinAmountsAreReadFromNumbersAndDecimalDigits) {
  // The limit is the same for numbers and text: 2147483647 is accepted and "2147483648" is not.
  // The unsigned value is 2^64 - 1, which would turn into -1 if read as signed 64 bits, and 1e300
  // has to be rejected before any cast, since converting an out-of-range double to int is
  // undefined.
  const struct {
    const char* what;
    Value soft;
    std::optional<int> coins;
  } cases[] = {
      {"150", Value(150), 150},
      {"the largest", Value(2147483647), 2147483647},
      {"a whole double", Value(150.0), 150},
      {"digits", Value("150"), 150},
      {"digits past 32 bits", Value("2147483648"), std::nullopt},
      {"a fraction in text", Value("2.5"), std::nullopt},
      {"empty text", Value(""), std::nullopt},
      {"a leading blank", Value(" 7"), std::nullopt},
      {"a list", Value(Array{Value(5)}), std::nullopt},
      {"past 64 bits", Value(uint64_t{18446744073709551615u}), std::nullopt},
      {"a huge double", Value(1e300), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GamePushNotificationController::SoftCoins(c.soft), c.coins) << c.what;
}

}  // namespace
