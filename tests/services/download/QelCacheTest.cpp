/*
 * Exercises the file cache on a real temporary folder: writing, testing, moving and deleting by
 * folder and file name, a move onto a taken name, and paths that lead out of the cache. Results
 * are checked on disk with the standard library as well as through the cache's own answers, and
 * failures through the recorded log.
 */
#include "services/download/QelCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/device/Device.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using Qelvane::Plugins::QelDownload::QelCache;

// Returns the whole file as raw bytes. A missing file gives an empty string, so comparing with
// known content also proves that the file is there.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QelCacheTest : public ::testing::Test {
 protected:
  QelCacheTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    // The cache is a single shared instance, so pointing the device at a fresh folder is what
    // separates one test from the next.
    engine::Device::Install(engine::DesktopDeviceServices(folder.Path(), engine::ReachabilityMode::Offline));
  }
  // Canonical, to match the paths the cache returns even when the temporary folder is reached
  // through a link.
  fs::path Cache() const { return fs::weakly_canonical(folder.Path() / "cache"); }

  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  QelCache& cache = QelCache::Instance();
};

TEST_F(QelCacheTest, FilesAreWrittenTestedMovedAndDeletedInsideTheirFolders) {
  // The path ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(QelCache::FolderPath("QelCrossPromo"), Cache().string() + "/QelCrossPromo/");
  cache.CreateCacheIfNotExist("QelCrossPromo");
  EXPECT_TRUE(fs::is_directory(Cache() / "QelCrossPromo"));
  EXPECT_EQ(cache.WriteFile("QelCrossPromo", "5.mp4", "video"), (Cache() / "QelCrossPromo" / "5.mp4").string());
  EXPECT_TRUE(cache.DoesFileExist("QelCrossPromo", "5.mp4"));
  cache.MoveFile("QelCrossPromo", "5.mp4", "Recycle", "");
  EXPECT_EQ(Read(Cache() / "Recycle" / "5.mp4"), "video") << "an empty new name keeps the old one";
  cache.DeleteDirectory("Recycle");
  EXPECT_FALSE(fs::exists(Cache() / "Recycle"));
}

TEST_F(QelCacheTest, AMoveOntoAnExistingFileIsLoggedAndLeavesBothFiles) {
  cache.WriteFile("QelCrossPromo", "5.mp4", "new");
  cache.WriteFile("Recycle", "old", "old");
  // Both files hold different text, so an overwrite in either direction would show below.
  cache.MoveFile("QelCrossPromo", "5.mp4", "Recycle", "old");
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Moving file failed "));
  EXPECT_EQ(Read(Cache() / "QelCrossPromo" / "5.mp4"), "new");
  EXPECT_EQ(Read(Cache() / "Recycle" / "old"), "old");
}

TEST_F(QelCacheTest, APathOutOfTheCacheIsRefusedWithAnErrorWhateverTheLogSwitch) {
  // With debug logging off, the errors counted below show that refusals do not depend on the
  // switch.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
  EXPECT_EQ(cache.WriteFile("..", "x", "bytes"), std::nullopt);
  EXPECT_EQ(cache.WriteFile("QelCrossPromo", "../../x", "bytes"), std::nullopt);
  EXPECT_FALSE(cache.DoesFileExist("/etc", "passwd"));
  cache.DeleteDirectory("..");
  // Four calls are refused above but three errors are expected, so not each of them logs one.
  EXPECT_EQ(recorder.Count(LogType::Error, "QelCache: "), 3);
  // From the cache folder, "../x" and "QelCrossPromo/../../x" both resolve to x beside it.
  EXPECT_FALSE(fs::exists(folder.Path() / "x")) << "where both escapes would land";
  EXPECT_TRUE(fs::exists(folder.Path())) << "nothing above the cache was deleted";
}

}  // namespace
