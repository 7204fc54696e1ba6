/*
 * Runs the attribution controller against a scripted SDK and checks what its answers leave in the
 * save, the deep-link check, the handshake form and the log. A test builds a script with
 * Answering, passes it to Launch, and calls Settle to let the SDK's queued answers through and run
 * the frame that applies them. Whatever must be in place at start-up, such as a stored id or
 * deployment settings, has to be written before Launch.
 */
#include "services/AttributionController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/net/HttpForm.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "framework/log/QelLog.h"
#include "services/DeeplinkController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AttributionRecord;
using engine::AttributionSdk;
using Qelvane::Controllers::AttributionController;
using Qelvane::Controllers::DeeplinkController;
using Qelvane::Models::DeploymentSettings;
using Qelvane::Models::QelGameConfig;
using Qelvane::Models::QelPlayerData;

// The campaign, ad group and creative are fixed and non-empty, so a test can tell a cleared field
// from a copied one.
AttributionRecord Attribution(std::string network, std::string clickLabel = "", std::string trackerName = "") {
  AttributionRecord record;
  record.trackerName = std::move(trackerName);
  record.trackerToken = "tr4ck3";
  record.network = std::move(network);
  record.campaign = "spring sale";
  record.adGroup = "group 2";
  record.creative = "banner/7";
  record.clickLabel = std::move(clickLabel);
  record.adid = "adid-1";
  return record;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

/// The fields of the handshake form that tell where the install came from, in the form's order.
Fields HandshakeReferral() {
  Fields referral;
  // A field the form leaves out is missing from the result too, so comparing the whole list also
  // proves absence. Holding the form in a local keeps it alive while the loop walks its fields.
  const engine::HttpForm form = Qelvane::Plugins::QelGameMaster::QelGm::BuildInitializeForm();
  for (const engine::HttpFormField& field : form.Fields())
    if (field.name.starts_with("ref") || field.name.starts_with("crossPromotion") || field.name == "adjustId")
      referral.emplace_back(field.name, field.value);
  return referral;
}

// The answers come in list order, and a nullopt entry is a result that carries no attribution. An
// empty list still gives the SDK its id, which suits a test that calls the controller by hand.
AttributionSdk::Script Answering(std::vector<std::optional<AttributionRecord>> attributions) {
  AttributionSdk::Script script;
  script.adid = "adid-1";
  script.attributions = std::move(attributions);
  return script;
}

class AttributionControllerTest : public ::testing::Test {
 protected:
  /// Brings the save up (seed run.store first) and starts the controller over an SDK answering by the script.
  void Launch(AttributionSdk::Script script) {
    // Initialize takes a different path when an id is already stored, so the save has to be up
    // first, and the SDK has to exist before the controller starts it.
    run.BringUp();
    sdk = std::make_unique<AttributionSdk>(std::move(script));
    AttributionController::Instance().Initialize();
  }
  /// Lets the SDK's worker answer everything it has to, then runs the frame that hands it to the game.
  void Settle() {
    // The order matters: answers are queued for the main loop here, and a frame stepped before
    // that would leave them unapplied.
    sdk->DeliverPendingCallbacks();
    run.sim.StepFrames(1);
  }
  /// The referral fields as they stand.
  static std::vector<std::string> Referral() {
    // Copied into a new list, so a caller can keep it as a snapshot while later frames change the
    // fields.
    return {QelPlayerData::RefSource,  QelPlayerData::RefCampaign,      QelPlayerData::RefAdGroup,
            QelPlayerData::RefCreative, QelPlayerData::CrossPromotionId, QelPlayerData::CrossPromotionSource};
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // The dispatcher is built from run's engine, so run must stay declared above it; reverse
  // destruction then takes the SDK down before the dispatcher and the engine.
  engine::MainThreadDispatcher dispatcher{run.sim.engine};
  std::unique_ptr<AttributionSdk> sdk;
};

TEST_F(AttributionControllerTest, TheFirstMatchingRuleTurnsEachAttributionIntoTheReferralFields) {
  Launch(Answering({}));
  Settle();  // the session has given the SDK its attribution id
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  struct Case {
    const char* what;
    std::optional<AttributionRecord> attribution;
    std::vector<std::string> referral;  // source, campaign, ad group, creative, promotion id, promotion source
    bool deeplinkMode;
    const char* logged;
  };
  const std::vector<std::string> none(6);
  const std::vector<std::string> fromSocialAds = {"SocialAds", "spring sale", "group 2", "banner/7", "", ""};
  // Rows run in order on one controller, so the organic row starts from the SocialAds fields and
  // proves they are cleared. Cross promotion is recognised from the tracker name or from the
  // network, and ahead of the organic rule. Its label is then split at commas: "17,menu,extra"
  // gives id 17 and source menu and drops the rest, while "17" has no second piece, leaves both
  // promotion fields empty and counts as a deep link.
  const Case cases[] = {
      {"another network", Attribution("SocialAds"), fromSocialAds, true,
       "Valid Deeplink is FOUND! DeeplinkSource: SocialAds"},
      {"organic clears what the last result set", Attribution("Organic"), none, false,
       "Valid deeplink could NOT be found!"},
      {"the editor", Attribution("Editor"), none, false, "could NOT be found"},
      {"search ads", Attribution("Apple Search Ads"), none, false, "could NOT be found"},
      {"names compare case by case", Attribution("organic"),
       {"organic", "spring sale", "group 2", "banner/7", "", ""}, true, "DeeplinkSource: organic"},
      {"a cross-promotion tracker on any network", Attribution("SocialAds", "17,menu", "Cross Promotion"),
       {"Cross Promotion", "spring sale", "group 2", "banner/7", "17", "menu"}, false,
       "DeeplinkSource: Cross Promotion"},
      {"a cross-promotion tracker wins over organic", Attribution("Organic", "17,menu", "Cross Promotion"),
       {"Cross Promotion", "spring sale", "group 2", "banner/7", "17", "menu"}, false, "Cross Promotion"},
      {"further pieces of the label are ignored", Attribution("Cross Promotion", "17,menu,extra"),
       {"Cross Promotion", "spring sale", "group 2", "banner/7", "17", "menu"}, false, "Cross Promotion"},
      {"a label without a comma is a plain deep link", Attribution("Cross Promotion", "17"),
       {"Cross Promotion", "spring sale", "group 2", "banner/7", "", ""}, true, "Cross Promotion"},
      {"no network is no deep link but keeps the campaign", Attribution(""),
       {"", "spring sale", "group 2", "banner/7", "", ""}, false, "could NOT be found"},
      {"no attribution at all", std::nullopt, none, false, "Attribution is NULL!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.Clear();
    const std::vector<std::string> before = Referral();
    // The call is made on the main thread and is still deferred to the next frame, so a caller
    // can't read the new fields straight after it.
    AttributionController::Instance().OnAttributionChanged(c.attribution);
    EXPECT_EQ(Referral(), before) << "not before the main loop has run";
    run.sim.StepFrames(1);
    EXPECT_EQ(Referral(), c.referral);
    EXPECT_EQ(QelPlayerData::IsDeeplinkMode(), c.deeplinkMode);
    EXPECT_EQ(QelPlayerData::AttributionId(), "adid-1") << "the result's id, or the SDK's without a result";
    bool logged = false;
    // One matching entry is enough; the Clear above keeps an earlier row's message from matching.
    for (const engine::LogEntry& entry : recorder.Entries()) logged |= entry.message.find(c.logged) != std::string::npos;
    EXPECT_TRUE(logged) << c.logged;
  }
}

TEST_F(AttributionControllerTest, AnswersFromTheSdkThreadArriveOnTheMainLoopInOrderAtTheNextFrame) {
  Launch(Answering({Attribution("SocialAds"), Attribution("Organic")}));
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> heard;
  bool offMainThread = false;
  // Declared after the locals that its callback captures by reference, so it is destroyed before
  // them. The |= keeps a call on the wrong thread from being hidden by a later one on the right
  // thread.
  engine::Subscription received = AttributionController::ReceivedAttributionId().Subscribe([&](std::string id) {
    offMainThread |= std::this_thread::get_id() != mainThread;
    heard.push_back("id " + id);
  });
  engine::Subscription completed =
      DeeplinkController::DeeplinkCheckCompleted().Subscribe([&](bool deeplinkMode, std::string source) {
        offMainThread |= std::this_thread::get_id() != mainThread;
        heard.push_back(std::string(deeplinkMode ? "deep link " : "no deep link ") + source);
      });
  int waited = 0;
  AttributionController::DoAfterReceivingAttributionIdCallback([&] { ++waited; });
  std::vector<std::string> checks;
  DeeplinkController::DoAfterDeeplinkCheckCompleted(
      [&](bool deeplinkMode, std::string source) { checks.push_back(std::to_string(deeplinkMode) + source); });

  sdk->DeliverPendingCallbacks();
  EXPECT_TRUE(heard.empty()) << "the SDK's thread only hands its answers over";
  EXPECT_FALSE(AttributionController::IsReceivedAttributionId());
  EXPECT_FALSE(DeeplinkController::IsDeeplinkCheckCompleted());
  run.sim.StepFrames(1);
  // Each answer raises the id event and then the check event. Organic has an empty source, so the
  // last entry ends in a blank.
  EXPECT_EQ(heard, (std::vector<std::string>{"id adid-1", "deep link SocialAds", "id adid-1", "no deep link "}));
  EXPECT_FALSE(offMainThread);
  EXPECT_EQ(waited, 1) << "a waiting action runs once, not at each change";
  EXPECT_EQ(checks, std::vector<std::string>{"1SocialAds"});

  // Actions added after the answers run inside the call and see the latest outcome: organic is no
  // deep link with an empty source, which gives 0 followed by nothing.
  AttributionController::DoAfterReceivingAttributionIdCallback([&] { ++waited; });
  DeeplinkController::DoAfterDeeplinkCheckCompleted(
      [&](bool deeplinkMode, std::string source) { checks.push_back(std::to_string(deeplinkMode) + source); });
  EXPECT_EQ(waited, 2) << "at once once known";
  EXPECT_EQ(checks, (std::vector<std::string>{"1SocialAds", "0"}));
}

TEST_F(AttributionControllerTest, ALaterLaunchSettlesAsOrganicAtOnceAndKeepsTheStoredAttributionId) {
  run.store->SetString("AttributionId", "adid-0");
  Launch(Answering({Attribution("SocialAds")}));
  EXPECT_FALSE(DeeplinkController::IsDeeplinkCheckCompleted());
  // One frame is enough, because with a stored id the check does not depend on the SDK's answer.
  run.sim.StepFrames(1);
  EXPECT_TRUE(DeeplinkController::IsDeeplinkCheckCompleted()) << "right after start-up, without the SDK";
  EXPECT_TRUE(AttributionController::IsReceivedAttributionId());
  EXPECT_EQ(Referral(), std::vector<std::string>(6));
  EXPECT_EQ(QelPlayerData::AttributionId(), "adid-0");

  // The script offers SocialAds and adid-1; the empty source and adid-0 show that neither replaces
  // what the launch settled.
  Settle();
  EXPECT_EQ(QelPlayerData::RefSource, "") << "no attribution callback was set";
  EXPECT_EQ(QelPlayerData::AttributionId(), "adid-0");
  EXPECT_EQ(sdk->StartCount(), 1) << "the SDK still runs, for its sessions and events";
}

TEST_F(AttributionControllerTest, AFirstLaunchWaitsForTheSdkAndStoresItsAttributionId) {
  AttributionSdk::Script script = Answering({Attribution("SocialAds")});
  // The long delay keeps the answer out of the three frames below; Settle then delivers it without
  // waiting the hour.
  script.attributionDelay = std::chrono::hours(1);
  Launch(script);
  run.sim.StepFrames(3);
  EXPECT_FALSE(DeeplinkController::IsDeeplinkCheckCompleted());
  Settle();
  EXPECT_EQ(QelPlayerData::AttributionId(), "adid-1");
  EXPECT_EQ(QelPlayerData::RefSource, "SocialAds");
}

TEST_F(AttributionControllerTest, AFailedSessionStartsTheSdkAgainWithTheSameConfiguration) {
  AttributionSdk::Script script = Answering({Attribution("SocialAds")});
  // Two failures lead to two restarts, which with the first start makes the three starts expected
  // below.
  script.failedSessions = 2;
  Launch(script);
  for (int i = 0; i < 3; ++i) Settle();
  EXPECT_EQ(sdk->StartCount(), 3);
  EXPECT_EQ(QelPlayerData::RefSource, "SocialAds") << "the restarted SDK still calls back with the attribution";
}

TEST_F(AttributionControllerTest, TheHandshakeFormCarriesTheReferralFieldsTheAttributionSet) {
  Launch(Answering({Attribution("SocialAds", "17,menu", "Cross Promotion")}));
  Settle();
  Fields referral = HandshakeReferral();
  // The source is the tracker name, not the SocialAds network, because the cross-promotion rule
  // wins. The list is compared in the form's order, so moving one of these fields in the form
  // fails here as well.
  EXPECT_EQ(referral, (Fields{{"crossPromotionId", "17"},
                                                                        {"crossPromotionSource", "menu"},
                                                                        {"refSource", "Cross Promotion"},
                                                                        {"adjustId", "adid-1"},
                                                                        {"refCampaign", "spring sale"},
                                                                        {"refAdGroup", "group 2"},
                                                                        {"refCreative", "banner/7"}}));

  AttributionController::Instance().OnAttributionChanged(Attribution("Organic"));
  run.sim.StepFrames(1);
  referral = HandshakeReferral();
  // Empty fields are left out of the form rather than sent blank. The source is the exception: the
  // save holds an empty one after an organic result, and the form sends Organic in its place.
  EXPECT_EQ(referral, (Fields{{"refSource", "Organic"},
                                                                        {"adjustId", "adid-1"}}));
}

TEST_F(AttributionControllerTest, EventsAreTrackedByTheirTokenOnceTheAttributionIdIsKnown) {
  Launch(Answering({Attribution("Organic")}));
  AttributionController::DoAfterReceivingAttributionIdCallback([] {
    for (const char* name : {"Adsshow", "NoSuchEvent", "Level1_completed"})
      AttributionController::Instance().LogEvent(name);
  });
  EXPECT_TRUE(sdk->TrackedEvents().empty());
  Settle();
  // Three names give two tokens in call order: the unknown name in the middle adds no entry and
  // doesn't stop the next one.
  EXPECT_EQ(sdk->TrackedEvents(), (std::vector<std::string>{"m3rq6w", "j2kq0m"}));
  EXPECT_FALSE(recorder.Contains(engine::LogType::Warning, "NoSuchEvent")) << "unknown names are ignored quietly";
}

// The token and the device's attribution id are never written to the log, nor the attribution itself, while the
// framework's debug output is off (as it is by default).
TEST_F(AttributionControllerTest, NeitherTheAppTokenNorTheAttributionReachesTheLog) {
  Launch(Answering({Attribution("SocialAds"), std::nullopt}));
  AttributionController::Instance().LogEvent("Adsshow");
  Settle();
  // Without this the search below could pass merely because no attribution had arrived.
  ASSERT_EQ(QelPlayerData::AttributionId(), "adid-1");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Attribution SDK started: production environment"));
  for (const engine::LogEntry& entry : recorder.Entries())
    for (const char* secret : {"qk2wd7rn0x4p", "adid-1", "spring sale", "tr4ck3"})
      EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
}

TEST_F(AttributionControllerTest, WithoutAnAppTokenTheSdkStaysOffAndTheInstallIsOrganic) {
  DeploymentSettings settings;
  settings.attributionAppToken = "";
  QelGameConfig::SetDeploymentSettings(settings);
  Launch(Answering({Attribution("SocialAds")}));
  Settle();
  EXPECT_EQ(sdk->StartCount(), 0);
  // The literal Organic is stored as the id, so the save holds one although the SDK was not
  // started.
  EXPECT_EQ(QelPlayerData::AttributionId(), "Organic");
  EXPECT_TRUE(DeeplinkController::IsDeeplinkCheckCompleted());
  EXPECT_EQ(QelPlayerData::RefSource, "");
}

// A token the SDK refuses must not leave the deep-link check open for ever, nor store an id that would stop a later
// launch with a good token from waiting for the real attribution.
TEST_F(AttributionControllerTest, ATokenFromConfigJsonThatTheSdkRefusesSettlesTheCheckWithoutAnId) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.Path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadOrCreate reads it.
  std::ofstream(folder.Path() / "config.json") << R"({"attributionAppToken": "Not-A-Token"})";
  QelGameConfig::SetDeploymentSettings(DeploymentSettings::LoadOrCreate(folder.Path()));
  Launch(Answering({Attribution("SocialAds")}));
  Settle();
  // The attempt is counted even though the token is refused: Not-A-Token has 11 characters, with
  // capitals and hyphens among them.
  EXPECT_EQ(sdk->StartCount(), 1);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "not 12 lowercase letters and digits"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the install counts as organic for this launch"));
  // The two states part here: the check is complete, so actions waiting for it can go on, but no
  // id counts as received.
  EXPECT_TRUE(DeeplinkController::IsDeeplinkCheckCompleted());
  EXPECT_FALSE(AttributionController::IsReceivedAttributionId());
  EXPECT_EQ(QelPlayerData::AttributionId(), "");
  for (const engine::LogEntry& entry : recorder.Entries())
    EXPECT_EQ(entry.message.find("Not-A-Token"), std::string::npos) << entry.message;
}

}  // namespace
