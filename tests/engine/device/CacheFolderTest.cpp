/*
 * Checks that CacheFolder reads, writes, moves and deletes only inside its own root. The fixture
 * nests the cache in a temporary outer folder next to a sibling named outside, so a path that
 * escapes leaves something the test can find. Operations return results that convert to bool and
 * carry either the resolved path or an error text. The tests check both that result and the real
 * disk contents through std::filesystem, so a wrong answer and a wrong side effect both fail.
 */
#include "engine/device/CacheFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::CacheFolder;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cache lives one level down, so anything escaping it lands in the outer folder, where the test looks.
class CacheFolderTest : public ::testing::Test {
 protected:
  // The sibling folder must really exist: it is the target of the symbolic link in the escape
  // test, and its survival shows that no deletion followed the link.
  CacheFolderTest() { fs::create_directories(outer.Path() / "outside"); }

  // Every file below the outer folder but outside the cache.
  int FilesOutsideTheCache() const {
    // The first component of the relative path decides: "outside/x" and "x" count, "cache/in.bin"
    // does not. The iterator does not follow directory links by default, so a link inside the
    // cache is not walked.
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(outer.Path())) {
      const fs::path relative = entry.path().lexically_relative(outer.Path());
      if (*relative.begin() != "cache" && entry.is_regular_file()) ++count;
    }
    return count;
  }

  // Must stay declared before cache, whose initializer calls outer.Path(); members are built in
  // declaration order.
  testing_support::TempFolder outer;
  CacheFolder cache{outer.Path() / "cache"};
};

TEST_F(CacheFolderTest, WritesLandInTheirFolderAndReplaceAnEarlierFileWhole) {
  // The explicit length 3 keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  const auto written = cache.WriteBytes("QelCrossPromo/5.mp4", std::string("a\0b", 3));
  ASSERT_TRUE(written) << written.error;
  // The returned path is compared in canonical form, because the temporary folder itself may be
  // reached through a link.
  EXPECT_EQ(written.path, fs::weakly_canonical(outer.Path() / "cache/QelCrossPromo/5.mp4"));
  EXPECT_EQ(Read(written.path), std::string("a\0b", 3));
  ASSERT_TRUE(cache.WriteBytes("QelCrossPromo/5.mp4", "new"));
  EXPECT_EQ(Read(written.path), "new");
  EXPECT_TRUE(cache.FileExists("QelCrossPromo/5.mp4"));
  EXPECT_FALSE(cache.FileExists("QelCrossPromo")) << "a folder is not a file";
  EXPECT_FALSE(fs::exists(outer.Path() / "cache/QelCrossPromo/5.mp4.part")) << "no side file stays behind";
}

TEST_F(CacheFolderTest, PathsThatLeaveTheFolderAreRefusedByEveryOperation) {
  // Creating the link needs the cache folder to be there already, so this relies on it existing
  // once CacheFolder is constructed.
  fs::create_symlink(outer.Path() / "outside", outer.Path() / "cache" / "link");
  // Covers parent steps at the start and in the middle, absolute paths, single-dot parts, the
  // empty path, an embedded zero byte, and a link that sits inside the cache but points out of it.
  // "a/../../x" shows why counting matters: it goes down one level and up two.
  const std::string escapes[] = {"../x",      "../../x",     "a/../../x",  "/etc/passwd", "link/x",
                                 "./x",       "a/./b",       "..",         "",            std::string("a\0b", 3),
                                 "link",      "a/b/../../..", "//tmp/x"};
  for (const std::string& path : escapes) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(cache.Resolve(path));
    EXPECT_FALSE(cache.WriteBytes(path, "x"));
    EXPECT_NE(cache.WriteBytes(path, "x").error, "");
    EXPECT_FALSE(cache.CreateFolder(path + "/sub"));
    EXPECT_FALSE(cache.DeleteFolder(path));
    EXPECT_FALSE(cache.FileExists(path));
    EXPECT_FALSE(cache.MoveFile(path, "in.bin"));
    // Written just before the second move so that the source is valid and the destination is what
    // gets refused.
    ASSERT_TRUE(cache.WriteBytes("in.bin", "x"));
    EXPECT_FALSE(cache.MoveFile("in.bin", path));
    EXPECT_TRUE(cache.FileExists("in.bin")) << "a refused move leaves the file";
  }
  EXPECT_EQ(FilesOutsideTheCache(), 0);
  EXPECT_TRUE(fs::exists(outer.Path() / "outside")) << "nothing outside was deleted";
  EXPECT_TRUE(fs::exists(outer.Path() / "cache")) << "the cache folder itself is never deleted";
}

TEST_F(CacheFolderTest, AMoveNeverReplacesItsDestinationAndCreatesItsFolder) {
  ASSERT_TRUE(cache.WriteBytes("QelCrossPromo/5.mp4", "old"));
  ASSERT_TRUE(cache.WriteBytes("Recycle/taken", "kept"));
  // The destination is occupied, so the move must fail and leave both files with their old
  // contents.
  const auto refused = cache.MoveFile("QelCrossPromo/5.mp4", "Recycle/taken");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("already exists"), std::string::npos) << refused.error;
  EXPECT_EQ(Read(outer.Path() / "cache/QelCrossPromo/5.mp4"), "old");
  EXPECT_EQ(Read(outer.Path() / "cache/Recycle/taken"), "kept");

  // Neither Elsewhere nor Elsewhere/deep exists yet, so the move has to create both levels.
  const auto moved = cache.MoveFile("QelCrossPromo/5.mp4", "Elsewhere/deep/moved");
  ASSERT_TRUE(moved) << moved.error;
  EXPECT_EQ(Read(moved.path), "old");
  EXPECT_FALSE(cache.FileExists("QelCrossPromo/5.mp4"));
  EXPECT_FALSE(cache.MoveFile("QelCrossPromo/5.mp4", "again")) << "a missing source is an error";
}

TEST_F(CacheFolderTest, FoldersAreCreatedAndDeletedWithTheirContent) {
  ASSERT_TRUE(cache.CreateFolder("Recycle"));
  ASSERT_TRUE(cache.WriteBytes("Recycle/a/b", "x"));
  ASSERT_TRUE(cache.DeleteFolder("Recycle"));
  EXPECT_FALSE(fs::exists(outer.Path() / "cache/Recycle"));
  EXPECT_TRUE(cache.DeleteFolder("Recycle")) << "a folder already gone is not an error";
}

}  // namespace
