/*
 * Follows a cross promotion from the backend's record to a cached video, a ready event, a showing
 * and a tap, using a loopback HTTP server and a temporary data folder. The handshake delivers the
 * first record; the module caches its video, stores an index in the save and announces the
 * promotion, and each reported showing then fetches the next one. Tests prepare the backend and
 * the store first, then bring the run up, handshake and wait, because requests complete while
 * frames are stepped. The remaining tests cover refused addresses, ads switched off and incomplete
 * records.
 */
#include "services/QelGmCrossPromotion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/device/Device.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/log/QelLog.h"
#include "services/crosspromotion/CrossPromoCacheManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::json::Object;
using Qelvane::Models::QelGameConfig;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::CrossPromoCacheManager;
using Qelvane::Plugins::QelGameMaster::CrossPromotionData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmCrossPromotion;
using testing_support::LoopbackBackend;
using Fields = std::vector<std::pair<std::string, std::string>>;
using namespace std::chrono_literals;

// Binary mode keeps the video bytes unchanged. A missing file reads as an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the first field of that name; "(absent)" tells a field that was not sent from one sent
// empty.
std::string FieldOf(const Fields& fields, const std::string& name) {
  for (const auto& [field, value] : fields)
    if (field == name) return value;
  return "(absent)";
}

class QelGmCrossPromotionTest : public ::testing::Test {
 protected:
  QelGmCrossPromotionTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    // The device's data folder must point at the temporary folder before the run comes up, so that
    // the cache lands where Cache() looks.
    engine::Device::Install(engine::DesktopDeviceServices(data.Path(), engine::ReachabilityMode::Online));
    Qelvane::Models::DeploymentSettings settings;
    settings.androidStoreHost = "play.example.com";
    QelGameConfig::SetDeploymentSettings(settings);
    backend.ServePromotionVideo("5", "first video of 5");
  }

  // The handshake offers this record with cross promotion switched on (or off).
  void OfferInHandshake(const Object& record, bool enabled = true) {
    Object reply = LoopbackBackend::DefaultHandshakeReply();
    Object settings = engine::json::Parse(reply.Find("gameSettings")->AsString()).value->AsObject();
    settings.Set("crossPromotionEnabled", enabled);
    reply.Set("gameSettings", engine::json::Dump(settings));
    reply.Set("crossPromotion", record);
    backend.AddPath(LoopbackBackend::kInitializePath, reply);
  }

  void BringUp() {
    run.BringUp();
    run.sim.StepFrames(3);
  }

  // Sends a real request to the loopback backend and steps frames until it is answered. A timeout
  // fails the assertion but returns to the test, which continues.
  void Handshake() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, 5s));
  }

  // The count covers all ready events since the fixture was built, not new ones. Waiting for idle
  // requests as well keeps the later checks on files and request counts from racing a download.
  bool WaitForReady(size_t count) {
    return run.sim.StepUntil([&] { return ready.size() >= count && !client.HasRequestsInFlight(); }, 5s);
  }

  // Symbolic links in the temporary path are resolved, as the tests compare this path text with
  // the one in the promotion. The weak form also works while the folder does not exist yet.
  fs::path Cache() const { return fs::weakly_canonical(data.Path() / "cache"); }
  std::string StoredIndex() const { return run.store->GetString(CrossPromoCacheManager::InfoKey, "(none)"); }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::TempFolder data;
  LoopbackBackend backend;
  // Declared after the run and the backend because it needs the engine of the one and the address
  // of the other.
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  std::vector<CrossPromotionData> ready;
  // Declared after the vector its callback fills, so it is destroyed before that vector.
  engine::Subscription readySubscription = QelGmCrossPromotion::CrossPromotionIsReady().Subscribe(
      [this](const CrossPromotionData& promotion) { ready.push_back(promotion); });
};

TEST_F(QelGmCrossPromotionTest, OnAFreshInstallTheHandshakesPromotionIsCachedAndIndexedAndThenReady) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  EXPECT_TRUE(QelGmCrossPromotion::IsInitialized()) << "initialised as soon as the record is taken";
  ASSERT_TRUE(WaitForReady(1));
  const fs::path file = Cache() / "QelCrossPromo" / "5.mp4";
  EXPECT_EQ(Read(file), "first video of 5");
  EXPECT_EQ(ready[0].Id, "5");
  EXPECT_EQ(ready[0].CachedVideoLocalPath, file.string());
  EXPECT_EQ(ready[0].GameName, "Promoted 5");
  EXPECT_TRUE(QelGmCrossPromotion::CrossPromotionInfoReady());
  EXPECT_EQ(QelGmCrossPromotion::CrossPromotionData(), ready[0]);
  const std::string index = StoredIndex();
  // A search that may match at position 0 alone is a prefix test. The expected text stops at the
  // impression address, whose start depends on the backend's address.
  EXPECT_EQ(index.rfind(R"({"Promotions":[{"Id":"5","GameId":"40","GameName":"Promoted 5","ImpressionUrl":")", 0), 0u)
      << index;
  EXPECT_NE(index.find(R"("CachedVideoLocalPath":")" + file.string() + "\""), std::string::npos) << index;
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Cached cross promotion with id 5 at " + file.string()));
}

TEST_F(QelGmCrossPromotionTest, ANewVideoForAKnownIdRecyclesTheOldFileWhichTheNextStartDeletes) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  ASSERT_TRUE(WaitForReady(1));

  // The next fetch answers with a new video for the same id, under other texts the index keeps from the first.
  Object renewed = backend.PromotionRecord("5");
  renewed.Set("videoUrl", backend.BaseUrl() + "/promo/5-new.mp4");
  renewed.Set("gameName", "Renamed");
  backend.AddPath(LoopbackBackend::kGetPromotionPath, renewed);
  backend.ServeBytes("/promo/5-new.mp4", "second video of 5", "video/mp4");
  // Reporting a showing is what triggers the next fetch, answered here with the renewed record.
  QelGmCrossPromotion::NotifyPromotionShown(ready[0]);
  ASSERT_TRUE(WaitForReady(2));
  // The file is named after the id, not the address: 5-new.mp4 is stored as 5.mp4, so the old file
  // has to move away first.
  EXPECT_EQ(Read(Cache() / "QelCrossPromo" / "5.mp4"), "second video of 5");
  EXPECT_EQ(ready[1].GameName, "Promoted 5") << "a known id keeps its first record but for the video";
  EXPECT_EQ(ready[1].VideoUrl, backend.BaseUrl() + "/promo/5-new.mp4");
  std::vector<fs::path> recycled;
  for (const auto& entry : fs::directory_iterator(Cache() / "Recycle")) recycled.push_back(entry.path());
  ASSERT_EQ(recycled.size(), 1u);
  EXPECT_EQ(Read(recycled[0]), "first video of 5");
  // The recycled name has the length and alphabet of a UUID, 32 hex digits and 4 hyphens, the
  // first at index 8. An extension would fail the alphabet check.
  const std::string name = recycled[0].filename().string();
  EXPECT_EQ(name.size(), 36u) << name;
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef-"), std::string::npos) << name;
  EXPECT_EQ(name[8], '-');
  EXPECT_NE(StoredIndex().find("5-new.mp4"), std::string::npos);

  // A second initialisation stands for the next start of the game: it removes the recycled files
  // and leaves the current video alone.
  CrossPromoCacheManager::Initialize();
  EXPECT_FALSE(fs::exists(Cache() / "Recycle"));
  EXPECT_TRUE(fs::exists(Cache() / "QelCrossPromo" / "5.mp4"));
}

TEST_F(QelGmCrossPromotionTest, AKnownPromotionIsReadyWithoutADownloadUnlessItsFileIsGone) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  ASSERT_TRUE(WaitForReady(1));
  // The backend offers the same id and address again, so the cached file is enough and the request
  // count stays at 1.
  backend.AddPath(LoopbackBackend::kGetPromotionPath, backend.PromotionRecord("5"));
  QelGmCrossPromotion::NotifyPromotionShown(ready[0]);
  ASSERT_TRUE(WaitForReady(2));
  EXPECT_EQ(backend.RequestsTo("/promo/5.mp4").size(), 1u) << "the same id and address are not fetched again";
  EXPECT_EQ(ready[1], ready[0]);

  // The index still lists the video, so another download proves that the file itself is looked
  // for. The new bytes differ from the first ones, which shows that the content was really fetched
  // again.
  fs::remove(Cache() / "QelCrossPromo" / "5.mp4");
  backend.ServePromotionVideo("5", "fetched again");
  QelGmCrossPromotion::NotifyPromotionShown(ready[1]);
  ASSERT_TRUE(WaitForReady(3));
  EXPECT_EQ(backend.RequestsTo("/promo/5.mp4").size(), 2u);
  EXPECT_EQ(Read(Cache() / "QelCrossPromo" / "5.mp4"), "fetched again");
  EXPECT_EQ(ready[2].CachedVideoLocalPath, (Cache() / "QelCrossPromo" / "5.mp4").string());
}

TEST_F(QelGmCrossPromotionTest, AStoredLocalPathIsRebuiltFromTheCacheFolderNeverTakenAsStored) {
  fs::create_directories(Cache() / "QelCrossPromo");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the run starts.
  std::ofstream(Cache() / "QelCrossPromo" / "5.mp4") << "kept from a former run";
  Object stored;
  stored.Set("Id", "5");
  stored.Set("VideoUrl", backend.BaseUrl() + "/promo/5.mp4");
  // This path lies outside the cache folder; the promotion must come out with the path built from
  // its id instead.
  stored.Set("CachedVideoLocalPath", "/etc/passwd");
  Object gone = stored;
  gone.Set("Id", "6");
  gone.Set("VideoUrl", backend.BaseUrl() + "/promo/6.mp4");
  Object info;
  info.Set("Promotions", engine::json::Array{stored, gone});
  // The index has to be in the store before the run comes up and reads it. It holds id 5, whose
  // file exists, and id 6, whose file does not.
  run.store->SetString(CrossPromoCacheManager::InfoKey, engine::json::Dump(info));
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  ASSERT_TRUE(WaitForReady(1));
  EXPECT_EQ(ready[0].CachedVideoLocalPath, (Cache() / "QelCrossPromo" / "5.mp4").string());
  EXPECT_TRUE(backend.RequestsTo("/promo/5.mp4").empty()) << "its file is there, so it is not fetched";
  // An entry whose file is gone stays known with an empty path rather than being dropped from the
  // index.
  ASSERT_NE(CrossPromoCacheManager::GetCachedPromo("6"), nullptr);
  EXPECT_EQ(CrossPromoCacheManager::GetCachedPromo("6")->CachedVideoLocalPath, "") << "its file is gone";
}

TEST_F(QelGmCrossPromotionTest, PlainHttpAddressesOfOtherHostsAreNeverFetched) {
  Object record = backend.PromotionRecord("5");
  // All three addresses use plain http on a host other than the backend's. The other tests load
  // from the backend's own address, which is accepted.
  record.Set("videoUrl", "http://cdn.example.com/promo/5.mp4");
  record.Set("impressionUrl", "http://cdn.example.com/impression");
  record.Set("adjustUrl", "http://cdn.example.com/click");
  OfferInHandshake(record);
  BringUp();
  Handshake();
  // The promotion is still announced when its video is refused, so listeners must expect an empty
  // local path.
  ASSERT_TRUE(WaitForReady(1));
  EXPECT_EQ(ready[0].CachedVideoLocalPath, "") << "handed on without a video, so it is never shown";
  EXPECT_TRUE(recorder.Contains(LogType::Error, "videos are fetched over https only"));
  EXPECT_FALSE(fs::exists(Cache() / "QelCrossPromo" / "5.mp4"));
  QelGmCrossPromotion::TrackImpression(ready[0]);
  QelGmCrossPromotion::RedirectToAppPage(ready[0]);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The impression address of cross promotion 5 is refused"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The attribution click address of cross promotion 5 is refused"));
  // Read before another frame is stepped, while the request is still open. Nothing was in flight
  // after the wait above, so the count of 1 belongs to the tap.
  EXPECT_EQ(client.RequestsInFlight(), 1u) << "only the backend's own click tracker goes out";
}

TEST_F(QelGmCrossPromotionTest, EachShowingFetchesTheNextWithTheShownIdsAndTheLowPlayerId) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  ASSERT_TRUE(WaitForReady(1));
  QelGmCrossPromotion::TrackImpression(ready[0]);
  QelGmCrossPromotion::NotifyPromotionShown(ready[0]);
  ASSERT_TRUE(WaitForReady(2));
  EXPECT_EQ(ready[1].Id, "8");
  // A missing file reads as empty and would equal an empty video, hence the extra check that the
  // served video has content. Comparing inside EXPECT_TRUE keeps the bytes out of a failure
  // message.
  EXPECT_TRUE(Read(Cache() / "QelCrossPromo" / "8.mp4") == LoopbackBackend::PromotionVideo());
  EXPECT_FALSE(LoopbackBackend::PromotionVideo().empty());
  CrossPromotionData nine = ready[1];
  nine.Id = "9";
  // Waits for exactly n fetches, so one fetch too many times out instead of passing.
  auto fetched = [&](size_t n) {
    return run.sim.StepUntil(
        [&] { return backend.RequestsTo(LoopbackBackend::kGetPromotionPath).size() == n && !client.HasRequestsInFlight(); },
        5s);
  };
  QelGmCrossPromotion::NotifyPromotionShown(nine);
  ASSERT_TRUE(fetched(2));
  // Promotion 5 is shown a second time, so the third fetch must still list "5,9".
  QelGmCrossPromotion::NotifyPromotionShown(ready[0]);
  ASSERT_TRUE(fetched(3));
  // The expected platform is copied from the request, so its presence and position are checked but
  // not its value.
  const auto fetches = backend.RequestsTo(LoopbackBackend::kGetPromotionPath);
  // The handshake's player id is 2^53 + 1: its low 32 bits are 1.
  EXPECT_EQ(fetches[0].fields, (Fields{{"playerId", "1"},
                                       {"gameId", "28"},
                                       {"shownPromotions", "5"},
                                       {"platform", FieldOf(fetches[0].fields, "platform")},
                                       {"lastPromotionId", "5"}}));
  EXPECT_EQ(FieldOf(fetches[1].fields, "shownPromotions"), "5,9");
  EXPECT_EQ(FieldOf(fetches[1].fields, "lastPromotionId"), "9");
  EXPECT_EQ(FieldOf(fetches[2].fields, "shownPromotions"), "5,9") << "each id is listed once";
  EXPECT_EQ(QelGmCrossPromotion::ShownPromotions(), (std::vector<std::string>{"5", "9"}));
  // TrackImpression was called once and showings were reported three times, so reporting a showing
  // does not count as an impression.
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kPromotionImpressionPath).size(), 1u);
}

TEST_F(QelGmCrossPromotionTest, ATapSendsBothClicksAndOpensTheCheckedStorePageBetweenTheRedirectEvents) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  Handshake();
  ASSERT_TRUE(WaitForReady(1));
  std::vector<bool> redirects;
  engine::Subscription redirect =
      QelGmCrossPromotion::AppRedirectEvent().Subscribe([&](bool finished) { redirects.push_back(finished); });
  CrossPromotionData promotion = ready[0];
  // A space and an ampersand would break an unescaped parameter: the id would end at the "&".
  promotion.Id = "5 & more";
  QelGmCrossPromotion::RedirectToAppPage(promotion);
  // Both events arrive inside the call, false at the start and true at the end, before a frame has
  // run.
  EXPECT_EQ(redirects, (std::vector<bool>{false, true}));
  EXPECT_TRUE(recorder.Contains(
      LogType::Info, "Would open the store page https://play.example.com/store/apps/details?id=com.example.promoted5"));
  ASSERT_TRUE(run.sim.StepUntil(
      [&] {
        return !backend.RequestsTo(LoopbackBackend::kPromotionAttributionPath).empty() &&
               !backend.RequestsTo(LoopbackBackend::kPromotionClickPath).empty() && !client.HasRequestsInFlight();
      },
      5s));
  const auto clicks = backend.RequestsTo(LoopbackBackend::kPromotionClickPath);
  // The click sends 2^53 + 1 in full, unlike the fetch, which sends the low 32 bits.
  EXPECT_EQ(FieldOf(clicks[0].fields, "playerId"), "9007199254740993") << "the click carries the full id";
  EXPECT_EQ(FieldOf(clicks[0].fields, "promotionId"), "5 & more") << "escaped on the way, whole on arrival";
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Qel Ad Click Request Succeeded"));

  // The first address has no id, the second has an id with path characters, and the third has an
  // id of one word without a dot, unlike the accepted com.example.promoted5.
  const std::string badStores[] = {"https://play.example.com/store/apps/details", "market://details?id=../../x",
                                   "https://play.example.com/store/apps/details?id=game"};
  for (const std::string& store : badStores) {
    recorder.Clear();
    redirects.clear();
    promotion.StoreUrl = store;
    QelGmCrossPromotion::RedirectToAppPage(promotion);
    // The closing event also comes when the page is refused, so a listener that waits for true is
    // not left hanging.
    EXPECT_EQ(redirects, (std::vector<bool>{false, true})) << store;
    EXPECT_TRUE(recorder.Contains(LogType::Error, "Exception: ")) << store;
    EXPECT_TRUE(recorder.Contains(LogType::Error, "URL: " + store)) << store;
    EXPECT_FALSE(recorder.Contains(LogType::Info, "Would open the store page")) << store;
  }
}

TEST_F(QelGmCrossPromotionTest, WithAdsOffAtTheHandshakeNothingStartsUntilAdsComeBackInTheRun) {
  OfferInHandshake(backend.PromotionRecord("5"));
  BringUp();
  // Set after the run is up and before the handshake, so the reply arrives while ads are off.
  QelPlayerData::SetIsVip(true);
  Handshake();
  run.sim.StepFrames(10);
  EXPECT_FALSE(QelGmCrossPromotion::IsInitialized());
  EXPECT_TRUE(backend.RequestsTo("/promo/5.mp4").empty());
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Ads are disabled for player, skipping cross promotion initialization"));

  // Turning ads back on starts the module within this call, with no second handshake.
  QelPlayerData::SetIsVip(false);
  EXPECT_TRUE(QelGmCrossPromotion::IsInitialized()) << "the kept reply starts it";
  ASSERT_TRUE(WaitForReady(1));
  EXPECT_EQ(ready[0].Id, "5");
}

TEST_F(QelGmCrossPromotionTest, ARecordShortOfAKeyOrAPromotionSwitchedOffLeavesTheModuleUninitialised) {
  const Object whole = backend.PromotionRecord("5");
  Object partial;
  // One key is left out of an otherwise complete record, so the refusal can be traced to that key.
  for (const auto& [name, value] : whole.Members())
    if (name != "adjustUrl") partial.Set(name, value);
  OfferInHandshake(partial);
  BringUp();
  Handshake();
  run.sim.StepFrames(10);
  EXPECT_FALSE(QelGmCrossPromotion::IsInitialized());
  EXPECT_TRUE(ready.empty());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Downloaded Cross Promotion Info doesn't contain all necessary info..."));
  EXPECT_TRUE(backend.RequestsTo("/promo/5.mp4").empty());
}

}  // namespace
