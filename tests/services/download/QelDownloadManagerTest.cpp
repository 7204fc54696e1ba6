/*
 * Runs the download manager against a loopback server and checks what a batch delivers: typed
 * files, retries, time-outs, sizes and progress. A test prepares the answers, passes requests to
 * DownloadFiles and steps the simulated engine until the batch event fires. The fixture subscribes
 * to the manager's three events and gathers what they report, so tests read those members instead
 * of subscribing themselves. Results are looked up by the request object that was queued.
 */
#include "services/download/QelDownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RgbaImage.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelDownload::DownloadedFilePtr;
using Qelvane::Plugins::QelDownload::DownloadedFiles;
using Qelvane::Plugins::QelDownload::DownloadRequestPtr;
using Qelvane::Plugins::QelDownload::FileTypes;
using Qelvane::Plugins::QelDownload::QelDownloadedText;
using Qelvane::Plugins::QelDownload::QelDownloadedTexture2D;
using Qelvane::Plugins::QelDownload::QelDownloadManager;
using Qelvane::Plugins::QelDownload::QelDownloadRequest;
using namespace std::chrono_literals;

// Keeps one manager, on its own game object, together with a record of its events.
class QelDownloadManagerTest : public ::testing::Test {
 protected:
  QelDownloadManagerTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::Device::Install(engine::DesktopDeviceServices(folder.Path(), engine::ReachabilityMode::Online));
    manager = engine::GameObject::Create("Downloads")->AddComponent<QelDownloadManager>();
    // The results are replaced by each batch while the counter goes on, so results describe the
    // latest batch.
    batchEnd = manager->AllDownloadsAreCompleted().Subscribe([this](const DownloadedFiles& files) {
      results = files;
      ++batches;
    });
    each = manager->DownloadCompleted().Subscribe(
        [this](const DownloadRequestPtr& request, const DownloadedFilePtr&) { completed.push_back(request->Uri()); });
    // Goes into the same list as the finished requests, so that a test can check the order between
    // the two kinds of event.
    lost = manager->ConnectionLost().Subscribe([this] { completed.push_back("connection lost"); });
  }

  // A size of -1 means unknown, which is the default here.
  DownloadRequestPtr Request(const std::string& path, int size = -1) {
    return std::make_shared<QelDownloadRequest>(backend.BaseUrl() + path, 1, size);
  }

  // The counter is not reset between batches, so this waits for the first batch only; after that
  // it is true at once.
  bool WaitForBatch() { return sim.StepUntil([&] { return batches > 0; }, 10s); }

  // Compares the pointers, not the addresses: a second request for the same file is a different
  // key. The result is null both for a request that is not listed and for one that is listed
  // without a file, so tests that care check the size of results too.
  static const DownloadedFilePtr& ResultOf(const DownloadedFiles& files, const DownloadRequestPtr& request) {
    for (const auto& [key, file] : files)
      if (key == request) return file;
    // Static, because the function returns a reference that has to outlive the call.
    static const DownloadedFilePtr none;
    return none;
  }

  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  testing_support::LoopbackBackend backend;
  testing_support::SimulatedEngine sim;
  engine::HttpClient client{sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  QelDownloadManager* manager = nullptr;
  DownloadedFiles results;
  int batches = 0;
  std::vector<std::string> completed;
  // Kept as members so that the subscriptions last as long as the test.
  engine::Subscription batchEnd;
  engine::Subscription each;
  engine::Subscription lost;
};

TEST_F(QelDownloadManagerTest, AnEmptyBatchCompletesAtOnceWithNoResults) {
  // No stepping is needed: the batch event fires before the call returns.
  EXPECT_TRUE(manager->DownloadFiles({}));
  EXPECT_EQ(batches, 1);
  EXPECT_TRUE(results.empty());
}

TEST_F(QelDownloadManagerTest, JsonBecomesTextPngBecomesAPictureAndAnythingElseNothing) {
  const engine::RgbaImage picture = engine::RgbaImage::Filled(3, 2, {10, 200, 30, 255});
  // The picture goes through a real PNG file, so the bytes served below are what an encoder
  // writes.
  ASSERT_TRUE(picture.SavePng(folder.Path() / "p.png"));
  std::ifstream in(folder.Path() / "p.png", std::ios::binary);
  // The charset after the type must not keep the answer from being recognised as JSON.
  backend.ServeBytes("/d/a.json", R"({"a":1})", "application/json; charset=utf-8");
  backend.ServeBytes("/d/p.png", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, "image/png");
  backend.ServeBytes("/d/bundle", "code", "application/octet-stream");
  backend.ServeBytes("/d/untyped", "bytes", "");
  backend.ServeBytes("/d/broken.png", "not a picture", "image/png");
  // The requests are kept, because they are the keys for finding their results later.
  const DownloadRequestPtr json = Request("/d/a.json", 7);
  const DownloadRequestPtr png = Request("/d/p.png");
  const DownloadRequestPtr bundle = Request("/d/bundle");
  const DownloadRequestPtr untyped = Request("/d/untyped");
  const DownloadRequestPtr broken = Request("/d/broken.png");
  // Six entries are queued, but json is there twice, so five results are expected.
  ASSERT_TRUE(manager->DownloadFiles({json, png, json, bundle, untyped, broken}));
  EXPECT_FALSE(manager->DownloadFiles({json})) << "one batch at a time";
  ASSERT_TRUE(WaitForBatch());

  EXPECT_EQ(results.size(), 5u) << "the request queued twice is fetched once";
  EXPECT_EQ(backend.RequestsTo("/d/a.json").size(), 1u);
  auto text = std::dynamic_pointer_cast<const QelDownloadedText>(ResultOf(results, json));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->FileType(), FileTypes::Text);
  EXPECT_EQ(text->Text, R"({"a":1})");
  auto texture = std::dynamic_pointer_cast<const QelDownloadedTexture2D>(ResultOf(results, png));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->FileType(), FileTypes::Texture2D);
  EXPECT_EQ(texture->Texture.width, 3);
  // At(2, 1) is the last pixel of a 3 by 2 picture, so a picture cut short would not pass.
  EXPECT_EQ(texture->Texture.At(2, 1), (engine::Rgba8{10, 200, 30, 255}));
  EXPECT_EQ(ResultOf(results, bundle), nullptr) << "downloaded code is never loaded";
  EXPECT_EQ(ResultOf(results, untyped), nullptr);
  EXPECT_EQ(ResultOf(results, broken), nullptr);
  // Three results are empty but two errors are expected: having no file does not by itself mean
  // that this error was logged.
  EXPECT_EQ(recorder.Count(LogType::Error, "UNKNOWN_FILE_TYPE"), 2);
  EXPECT_EQ(json->CurrentProgress(), 1.0f);
  EXPECT_TRUE(manager->DownloadFiles({Request("/d/a.json")})) << "a finished batch unlocks";
}

TEST_F(QelDownloadManagerTest, AFileThatAlwaysFailsIsTriedOnceAndMaxTryCountTimesMoreThenDropped) {
  backend.FailWithStatus("/d/gone", 500);
  backend.ServeBytes("/d/next.json", "{}", "application/json");
  // Counts the retries after the first attempt, so 2 allows 1 + 2 = 3 requests for one file.
  manager->MaxTryCount = 2;
  const DownloadRequestPtr gone = Request("/d/gone");
  ASSERT_TRUE(manager->DownloadFiles({gone, Request("/d/next.json")}));
  ASSERT_TRUE(WaitForBatch());
  EXPECT_EQ(backend.RequestsTo("/d/gone").size(), 3u);
  // Three attempts fail, yet the loss is reported once, before the failed request is itself
  // reported as completed.
  EXPECT_EQ(completed, (std::vector<std::string>{"connection lost", gone->Uri(), backend.BaseUrl() + "/d/next.json"}))
      << "the batch goes on with the next request";
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Error while downloading: " + gone->Uri()));
  // The dropped request keeps its place in the results with an empty file, so the size stays 2.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(ResultOf(results, gone), nullptr);
}

TEST_F(QelDownloadManagerTest, AStalledDownloadIsRetriedAndARetryThatArrivesSucceeds) {
  // Far larger than the point where the stall begins, so a stalled attempt has received a part and
  // not the whole.
  const std::string body(64 * 1024, 'x');
  backend.ServeBytes("/d/slow.json", "[\"" + body + "\"]", "application/json");
  backend.StallAfter("/d/slow.json", 1024, 5000, 2);
  // Short enough to give up on a stalled answer well inside the ten seconds that WaitForBatch
  // allows.
  manager->TimeoutDuration = 0.3f;
  manager->MaxTryCount = 2;
  const DownloadRequestPtr slow = Request("/d/slow.json");
  ASSERT_TRUE(manager->DownloadFiles({slow}));
  ASSERT_TRUE(WaitForBatch());
  EXPECT_EQ(backend.RequestsTo("/d/slow.json").size(), 3u) << "two stalled attempts and one that arrives";
  auto text = std::dynamic_pointer_cast<const QelDownloadedText>(ResultOf(results, slow));
  ASSERT_NE(text, nullptr) << "the third attempt starts with a clear time-out and arrives whole";
  // The brackets and quotes around the body add four characters: 65536 + 4 = 65540. A part left
  // over from a stalled attempt would change the sum.
  EXPECT_EQ(text->Text.size(), body.size() + 4);
}

TEST_F(QelDownloadManagerTest, SizesAndProgressCountTheFinishedAndTheQueuedRequests) {
  backend.ServeBytes("/d/a.json", "{}", "application/json");
  // The delay holds back the second file, so there is a moment when one is finished and the other
  // still queued.
  backend.AnswerLate("/d/b.json", 300);
  backend.ServeBytes("/d/b.json", "{}", "application/json");
  backend.AnswerLate("/d/b.json", 300);
  ASSERT_TRUE(manager->DownloadFiles({Request("/d/a.json", 100), Request("/d/b.json", 300)}));
  EXPECT_EQ(manager->GetTotalDownloadSize(), 400);
  EXPECT_EQ(manager->GetDownloadedFileSize(), 0);
  // Stops after the first completed file, while the late one is still open.
  ASSERT_TRUE(sim.StepUntil([&] { return completed.size() == 1; }, 5s));
  EXPECT_EQ(manager->GetTotalDownloadSize(), 300);
  EXPECT_EQ(manager->GetDownloadedFileSize(), 100);
  // 100 finished out of 100 + 300 gives 0.25. The total size above counts what is still queued, so
  // it is not the divisor by itself.
  EXPECT_FLOAT_EQ(manager->GetTotalDownloadProgress(), 0.25f);
  ASSERT_TRUE(WaitForBatch());
  // Nothing is queued any more, so the size is 0 and the progress is full instead of a division by
  // zero.
  EXPECT_EQ(manager->GetTotalDownloadSize(), 0);
  EXPECT_FLOAT_EQ(manager->GetTotalDownloadProgress(), 1.0f);
  // This request has no size, and it is read while its batch is still open.
  EXPECT_TRUE(manager->DownloadFiles({Request("/d/a.json")}));
  EXPECT_EQ(manager->GetTotalDownloadSize(), -1) << "an unknown size makes the whole unknown";
  // Without a known total there is no fraction to give, so the progress is -1 as well; a caller
  // has to check for that before drawing a bar.
  EXPECT_EQ(manager->GetTotalDownloadProgress(), -1.0f);
}

}  // namespace
