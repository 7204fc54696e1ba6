/*
 * Runs the built game as a child process and judges it from the outside: by its exit code, its
 * printed text and the files it leaves. RunZintar builds a shell command and gathers what the game
 * prints; the tests search that text for fixed phrases, and ExpectPng reads the size out of a
 * picture's header. The tests that need a window ask NoWindow before they assert on the exit code,
 * so a machine without GL 3.3 skips them instead of failing. Tests that leave files work in a temp
 * folder of their own, so no run sees another's save.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/prefs/DataFolderLock.h"
#include "tests/support/TempFolder.h"

namespace {

struct Result {
  // Stays -1 when the pipe cannot be opened or the command did not exit normally, so it matches
  // none of the codes the tests expect.
  int exitCode = -1;
  std::string output;
};

/// Runs the game on SDL's offscreen driver; in `folder` when one is given, with the default save folder under it.
Result RunZintar(const std::string& arguments, const std::filesystem::path& folder = {}) {
  // Without the variable the game is looked for as ./app/zintar under the current directory.
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  // Made absolute because the command may change into `folder` first, where a relative path would
  // point somewhere else.
  const std::string binary =
      std::filesystem::absolute(std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar").string();
  std::string command;
  // The `&&` keeps the game from running in the wrong directory when cd fails. XDG_DATA_HOME has
  // no separator after it, so it joins the variables added next and is set for the game's process
  // only.
  if (!folder.empty()) command = "cd " + folder.string() + " && XDG_DATA_HOME=" + folder.string() + " ";
  // Mesa's allocations in the offscreen context read as leaks under AddressSanitizer.
  command += "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " + binary + " " + arguments + " 2>&1";
  Result result;
  // popen hands over standard output alone; the `2>&1` at the end of the command brings the error
  // messages into the same text.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  // fgets takes at most 511 characters at a time; a longer line arrives in pieces that the
  // appending joins again.
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code, so the code has to be unpacked, and only a
  // normal exit has one.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 40 gives 256 + 64 = 320.
// Each byte is widened before the shift, so a high first byte cannot run into the sign bit of an
// int. `at` may be 20 at most.
uint32_t BigEndian(const std::array<unsigned char, 24>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

/// Expects a PNG of the size at the path.
void ExpectPng(const std::filesystem::path& picture, uint32_t width, uint32_t height) {
  std::ifstream file(picture, std::ios::binary);
  // The first 24 bytes of a PNG are enough: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width at 16 and height at 20.
  std::array<unsigned char, 24> header{};
  // Also fails for a file shorter than 24 bytes. The assertion leaves only this helper; the
  // calling test carries on with the failure recorded.
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(header.data()), header.size())) << "no PNG at " << picture;
  // The signature's first byte is not a letter, so the text starts at offset 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 1, 3), "PNG");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 12, 4), "IHDR");
  EXPECT_EQ(BigEndian(header, 16), width);
  EXPECT_EQ(BigEndian(header, 20), height);
}

/// Whether the run could not open a GL 3.3 core window on the offscreen driver, which some machines lack.
bool NoWindow(const Result& result) { return result.output.find("no window could be opened") != std::string::npos; }

TEST(ZintarRunTest, AScreenshotRunWritesAPngOfTheWindowSize) {
  testing_support::TempFolder folder;
  const std::filesystem::path picture = folder.Path() / "out.png";
  Result result = RunZintar("--screenshot " + picture.string() + " --seconds 2 --window 320x180 --seed 7 --offline " +
                            "--data-dir " + folder.Path().string());
  if (NoWindow(result))
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The run steps 60 frames for each second asked for, so 2 seconds make 120.
  EXPECT_NE(result.output.find("after 120 frames"), std::string::npos) << result.output;
  ExpectPng(picture, 320, 180);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.sqlite3"));
}

TEST(ZintarRunTest, ASecondGameOnTheSameDataFolderStopsBeforeItsWindowOpens) {
  testing_support::TempFolder folder;
  // The test process stands in for the first game: it holds the lock until the test ends, and
  // RunZintar returns only once the child has finished.
  engine::DataFolderLock running(folder.Path());
  Result result = RunZintar("--screenshot out.png --seconds 1 --data-dir " + folder.Path().string(), folder.Path());
  // No window check is needed here, since the refusal comes before a window is asked for. The
  // missing preferences file below shows that the run stopped before it touched the save.
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("is in use by another running game"), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.sqlite3"));
}

// The run CI makes, word for word: the default window, the default save folder (here under the temp folder).
TEST(ZintarRunTest, TheCiScreenshotRunWritesAPictureOfAMatchUnderWay) {
  testing_support::TempFolder folder;
  // With neither --data-dir nor --window, the save must land in zintar under XDG_DATA_HOME and the
  // picture must have the default 1280x720.
  Result result = RunZintar("--screenshot out.png --seconds 20", folder.Path());
  if (NoWindow(result))
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("wrote out.png after 1200 frames"), std::string::npos) << result.output;
  ExpectPng(folder.Path() / "out.png", 1280, 720);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "zintar" / "prefs.sqlite3"));
  // Nobody holds the mouse, so the scripted finger must have taken the player's shots for the match to go on.
  const size_t swiped = result.output.find("the scripted finger swiped ");
  ASSERT_NE(swiped, std::string::npos) << result.output;
  // atoi reads the digits straight after the phrase and stops at the first other character. It
  // gives 0 when no number stands there, which fails the check too.
  EXPECT_GT(std::atoi(result.output.c_str() + swiped + std::strlen("the scripted finger swiped ")), 0)
      << result.output;
}

TEST(ZintarRunTest, AScreenshotsRunPicturesTheCustomizationScreenAndTheShopBeforeItsFirstMatch) {
  testing_support::TempFolder folder;
  // The test does not create this folder, so the run has to.
  const std::filesystem::path pictures = folder.Path() / "screens";
  Result result = RunZintar("--screenshots " + pictures.string() + " --seconds 10 --seed 3 --offline --data-dir " +
                            (folder.Path() / "save").string());
  if (NoWindow(result))
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (const char* screen : {"MainMenuPanel", "CustomizationPanel", "PremiumShopPopup", "InGamePanel"})
    ExpectPng(pictures / (std::string(screen) + ".png"), 1280, 720);
  // Where each file name first appears in the output tells the order in which the pictures were
  // taken.
  const size_t customization = result.output.find("CustomizationPanel.png");
  const size_t shop = result.output.find("PremiumShopPopup.png");
  const size_t match = result.output.find("InGamePanel.png");
  EXPECT_LT(customization, shop) << result.output;
  EXPECT_LT(shop, match) << "the tour ends in the first match\n" << result.output;
}

TEST(ZintarRunTest, TheHelpSaysAScreenshotRunShowsAMatchUnderWay) {
  Result result = RunZintar("--help");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("--screenshot PATH"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("taken by a scripted finger so the picture shows a match under way"),
            std::string::npos)
      << result.output;
}

// Refused before the bring-up, so the run does not play its seconds only to fail at the end.
TEST(ZintarRunTest, AScreenshotPathThatCannotBeWrittenIsRefusedAtTheStart) {
  testing_support::TempFolder folder;
  // Nobody reads from this pipe, so opening it for writing without waiting fails with "No such
  // device or address"; an open that waits would hang the run.
  const std::filesystem::path fifo = folder.Path() / "fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder.Path() / "missing" / "out.png", "it cannot be created (No such file or directory)"},
      {folder.Path(), "it cannot be opened for writing (Is a directory)"},
      {fifo, "it cannot be opened for writing (No such device or address)"},
  };
  for (const auto& [picture, reason] : cases) {
    SCOPED_TRACE(picture);
    // The cases share this path. It must not exist after any of them, so each starts without a
    // data folder.
    const std::filesystem::path data = folder.Path() / "data";
    Result result = RunZintar("--screenshot " + picture.string() + " --seconds 2 --data-dir " + data.string());
    // Unusable arguments end the run with 2, while a data folder in use ends it with 1.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("zintar: --screenshot cannot write '" + picture.string() + "': " + reason),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing was brought up";
  }
}

TEST(ZintarRunTest, ABadWindowSizeStopsWithAClearMessage) {
  Result result = RunZintar("--window big");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("--window needs a size WxH of 1 to 16384 pixels each, got 'big'"), std::string::npos)
      << result.output;
}

}  // namespace
