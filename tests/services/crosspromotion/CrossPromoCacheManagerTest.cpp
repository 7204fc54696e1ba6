/*
 * Checks how a promotion's id and video address become a cached file name, and where the
 * downloaded video ends up on disk. The naming rules are tested by calling CachedFileName
 * directly, with no engine or server. The fixture tests run the real caching coroutine: a loopback
 * server serves the clip, the simulated engine is stepped until the callback fires, and the record
 * handed to that callback is compared with the files in a temporary folder.
 */
#include "services/crosspromotion/CrossPromoCacheManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/coroutine/CoroutineController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelGameMaster::CrossPromoCacheManager;
using Qelvane::Plugins::QelGameMaster::CrossPromotionData;
using namespace std::chrono_literals;

TEST(CrossPromoCacheManagerTest, AFileNameIsAPlainIdOrAHashWithOnlyAKnownVideoExtension) {
  const std::string hashed = CrossPromoCacheManager::CachedFileName("../../x", "https://cdn.example.com/a.mp4");
  EXPECT_EQ(hashed.rfind("promo-", 0), 0u) << hashed;
  // Six characters of "promo-", sixteen of hash and four of ".mp4" make 26, so the length is the
  // same however long the id is.
  EXPECT_EQ(hashed.size(), 6u + 16u + 4u) << hashed;
  // The extension comes from the last path segment alone, in lower case, after the query and
  // fragment are cut off. So "promo.WEBM?x=1#t" gives ".webm", while "v.mp4/promo",
  // "promo?name=x.mp4" and the bare host "cdn.example.mp4" give none. An unlisted ending such as
  // ".exe" is dropped, not kept.
  const struct {
    std::string id;
    std::string url;
    std::string name;
  } cases[] = {
      {"5", "https://cdn.example.com/v/promo.mp4", "5.mp4"},
      {"Promo_7-b", "https://cdn.example.com/v/promo.WEBM?x=1#t", "Promo_7-b.webm"},
      {"5", "https://cdn.example.com/v/promo.mov", "5.mov"},
      {"5", "https://cdn.example.com/v/promo.exe", "5"},
      {"5", "https://cdn.example.com/v/promo", "5"},
      {"5", "https://cdn.example.com/v.mp4/promo", "5"},
      {"5", "https://cdn.example.com/promo?name=x.mp4", "5"},
      {"5", "https://cdn.example.mp4", "5"},
      {"5", "https://cdn.example.com/promo.mp4/", "5"},
      {"5", "https://cdn.example.com/promo.mp4.sh", "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(CrossPromoCacheManager::CachedFileName(c.id, c.url), c.name) << c.url;
  // The two addresses differ in host and file, so equal names show that the hash depends on the id
  // and not on the address.
  EXPECT_EQ(CrossPromoCacheManager::CachedFileName("../../x", "https://a/b.mp4"),
            CrossPromoCacheManager::CachedFileName("../../x", "https://c/d.mp4"))
      << "the hash is stable";
  // Both ids hold a separator, so both are hashed; different hashes keep two such promotions from
  // sharing one file.
  EXPECT_NE(CrossPromoCacheManager::CachedFileName("a/b", ""), CrossPromoCacheManager::CachedFileName("a\\b", ""));
}

class CrossPromoCacheDownloadTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the temporary folder exists. The device
  // services go in before Initialize, so the manager starts with the test's data folder.
  CrossPromoCacheDownloadTest() {
    engine::Device::Install(engine::DesktopDeviceServices(data.Path() / "data", engine::ReachabilityMode::Online));
    CrossPromoCacheManager::Initialize();
  }

  // Caches one promotion whose video the backend serves, and waits for its end.
  std::optional<CrossPromotionData> Cache(const std::string& id) {
    // The path is the same for each id, so the id is all that can make the file names differ.
    backend.ServeBytes("/v/clip.mp4", "video of " + id, "video/mp4");
    CrossPromotionData promotion;
    promotion.Id = id;
    promotion.VideoUrl = backend.BaseUrl() + "/v/clip.mp4";
    // The result is shared with the callback, because the coroutine can still be running when the
    // wait gives up and this function returns.
    auto done = std::make_shared<std::optional<CrossPromotionData>>();
    CoroutineController::StartCoroutine(CrossPromoCacheManager::CacheCrossPromotion(
        promotion, [done](const CrossPromotionData& cached) { *done = cached; }));
    // A time-out is not reported here: the optional stays empty, and the caller's has_value check
    // fails the test.
    sim.StepUntil([&] { return done->has_value(); }, 5s);
    return *done;
  }

  // The engine is declared before the preferences and the client that refer to it, so it is
  // destroyed after them.
  testing_support::LogRecorder recorder;
  testing_support::TempFolder data;
  testing_support::LoopbackBackend backend;
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  engine::HttpClient client{sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(CrossPromoCacheDownloadTest, HostileIdsNeverWriteOutsideTheCacheFolder) {
  // Canonical form resolves links in the temporary path, so that comparing parent folders does not
  // fail over two spellings of one place.
  const fs::path folder = fs::weakly_canonical(data.Path() / "data" / "cache" / "QelCrossPromo");
  // Covers parent steps, an absolute path, a separator, a name longer than common file systems
  // allow, an empty id, a line break and a two-byte UTF-8 letter.
  const std::string ids[] = {"../../x", "/etc/passwd", "a/b", std::string(300, 'a'), "..", "", "x\ny", "\xC3\xA9"};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    std::optional<CrossPromotionData> cached = Cache(id);
    ASSERT_TRUE(cached.has_value());
    const fs::path written(cached->CachedVideoLocalPath);
    EXPECT_EQ(written.parent_path(), folder);
    EXPECT_EQ(written.filename().string().rfind("promo-", 0), 0u) << written;
    EXPECT_TRUE(fs::is_regular_file(written));
  }
  int files = 0;
  // The walk starts at the temporary root, above the cache, so it also finds a file that climbed a
  // few folders up.
  for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
  }
  EXPECT_EQ(files, 8) << "one file per id, all in the promotion folder";
}

TEST_F(CrossPromoCacheDownloadTest, AFailedDownloadLeavesTheIndexUnsavedAndHandsTheRecordOnWithoutAFile) {
  backend.FailWithStatus("/v/missing.mp4", 404);
  CrossPromotionData promotion;
  promotion.Id = "5";
  promotion.VideoUrl = backend.BaseUrl() + "/v/missing.mp4";
  auto done = std::make_shared<std::optional<CrossPromotionData>>();
  CoroutineController::StartCoroutine(CrossPromoCacheManager::CacheCrossPromotion(
      promotion, [done](const CrossPromotionData& cached) { *done = cached; }));
  ASSERT_TRUE(sim.StepUntil([&] { return done->has_value(); }, 5s));
  EXPECT_EQ((*done)->CachedVideoLocalPath, "");
  // Without a finished download nothing is written under InfoKey, so a later run would not find a
  // record pointing to a missing file.
  EXPECT_FALSE(engine::PlayerPrefs::Store().HasKey(CrossPromoCacheManager::InfoKey));
  EXPECT_EQ(CrossPromoCacheManager::Info().Promotions.size(), 1u) << "the record stays indexed for the run";
}

}  // namespace
