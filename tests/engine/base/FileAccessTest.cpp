/*
 * Checks the file helpers against a real temporary folder: bounded reading, replacement through a
 * temporary file, moving a file aside, and probing whether a path can be written. The error texts
 * are compared with the system's own messages, so the reason has to reach the caller. Special
 * files and a process limit provoke failures that ordinary files would not give. Plain stream
 * helpers set up and read back the contents, so the functions under test do not vouch for
 * themselves.
 */
#include "engine/base/FileAccess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// step looks at the file.
void WriteWhole(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class FileAccessTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
};

TEST_F(FileAccessTest, ARegularFileUpToTheLimitIsReadWhole) {
  WriteWhole(folder.Path() / "terms.json", "{\"a\":1}");
  engine::FileRead small = engine::ReadFileText(folder.Path() / "terms.json");
  ASSERT_TRUE(small) << small.error;
  EXPECT_EQ(*small.text, "{\"a\":1}");

  // Growing the file pads it with zero bytes to exactly the limit, which is still accepted.
  fs::resize_file(folder.Path() / "terms.json", engine::kMaxReadFileBytes);
  engine::FileRead atLimit = engine::ReadFileText(folder.Path() / "terms.json");
  ASSERT_TRUE(atLimit) << atLimit.error;
  EXPECT_EQ(atLimit.text->size(), engine::kMaxReadFileBytes);
}

// None of these may block or be read from: a FIFO has no writer, /dev/zero never ends.
TEST_F(FileAccessTest, WhatIsNotARegularFileOfBoundedSizeIsRefusedWithoutReadingIt) {
  const fs::path fifo = folder.Path() / "fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path zero = folder.Path() / "zero.json";
  // The link is followed, so what counts is the device behind it and not the link.
  fs::create_symlink("/dev/zero", zero);
  const fs::path oversized = folder.Path() / "big.json";
  WriteWhole(oversized, "");
  // Sets the size without writing the data, one byte past the limit: 8388608 + 1.
  fs::resize_file(oversized, engine::kMaxReadFileBytes + 1);
  const fs::path directory = folder.Path() / "folder.json";
  fs::create_directory(directory);
  const std::pair<fs::path, std::string> cases[] = {
      {fifo, "is not a regular file"},
      {zero, "is not a regular file"},
      {directory, "is not a regular file"},
      {oversized, "is longer than the 8388608 bytes a file may have (8388609 bytes)"},
  };
  for (const auto& [file, error] : cases) {
    SCOPED_TRACE(file);
    engine::FileRead read = engine::ReadFileText(file);
    EXPECT_FALSE(read);
    // This flag separates a file that was found and turned down from one that could not be opened,
    // as the next test shows.
    EXPECT_TRUE(read.refused);
    EXPECT_EQ(read.error, error);
  }
}

TEST_F(FileAccessTest, AMissingFileIsNotReadButNotRefusedEither) {
  engine::FileRead read = engine::ReadFileText(folder.Path() / "missing.json");
  EXPECT_FALSE(read);
  EXPECT_FALSE(read.refused) << "nothing proves a file there is bad";
  EXPECT_EQ(read.error, "cannot be opened (No such file or directory)");
}

TEST_F(FileAccessTest, ReplacingWritesTheWholeTextAndLeavesNoTemporaryFile) {
  const fs::path file = folder.Path() / "config.json";
  std::string error;
  ASSERT_TRUE(engine::ReplaceFileText(file, "first", error)) << error;
  ASSERT_TRUE(engine::ReplaceFileText(file, "second, longer", error)) << error;
  EXPECT_EQ(ReadWhole(file), "second, longer");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// The kernel refuses every byte past a file size limit of zero, as a full disk refuses them.
TEST_F(FileAccessTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path file = folder.Path() / "config.json";
  WriteWhole(file, "old settings");
  // The size limit holds for a whole process, so it is set in a child and the parent can still
  // write and report.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process; ignored, it lets the write fail with the "File too
    // large" error that the child looks for.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    std::string error;
    const bool written = engine::ReplaceFileText(file, "new settings", error);
    // Leaves at once, without running the fixture's destructors or exit handlers in the child; the
    // outcome travels in the exit code.
    _exit(!written && error.find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Tells a normal exit from death by a signal, for which the exit status would have no meaning.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must fail and say why";
  EXPECT_EQ(ReadWhole(file), "old settings");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(FileAccessTest, MovingAsideNeverReusesAName) {
  const fs::path file = folder.Path() / "config.json";
  std::string error;
  WriteWhole(file, "one");
  const std::optional<fs::path> first = engine::MoveFileAside(file, "unreadable", error);
  WriteWhole(file, "two");
  // Same file and same reason as before, so only the part after the reason can keep the two names
  // apart and the first copy from being overwritten.
  const std::optional<fs::path> second = engine::MoveFileAside(file, "unreadable", error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(first->filename().string().starts_with("config.json.unreadable-")) << *first;
  EXPECT_EQ(ReadWhole(*first), "one");
  EXPECT_EQ(ReadWhole(*second), "two");
  // The file is moved, not copied, so its old name is free again.
  EXPECT_FALSE(fs::exists(file));
}

// Probing must open an existing file without truncating it, and must remove a file that it had to
// create for the test.
TEST_F(FileAccessTest, AWritableFileIsProbedWithoutChangingOrLeavingIt) {
  const fs::path existing = folder.Path() / "old.png";
  WriteWhole(existing, "picture");
  const fs::path fresh = folder.Path() / "new.png";
  std::string error;
  EXPECT_TRUE(engine::ProbeWritableFile(existing, error)) << error;
  EXPECT_EQ(ReadWhole(existing), "picture");
  EXPECT_TRUE(engine::ProbeWritableFile(fresh, error)) << error;
  EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(FileAccessTest, WhatCannotBeWrittenIsFoundByTheProbe) {
  const fs::path fifo = folder.Path() / "fifo.png";
  // With no reader on the FIFO, a non-blocking open for writing fails with "No such device or
  // address"; a blocking one would wait and hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::pair<fs::path, std::string> cases[] = {
      {folder.Path() / "missing" / "out.png", "cannot be created (No such file or directory)"},
      {folder.Path(), "cannot be opened for writing (Is a directory)"},
      {fifo, "cannot be opened for writing (No such device or address)"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    std::string error;
    EXPECT_FALSE(engine::ProbeWritableFile(file, error));
    EXPECT_EQ(error, reason);
  }
}

}  // namespace
