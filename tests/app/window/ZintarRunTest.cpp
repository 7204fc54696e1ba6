#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string output;
};

Result RunZintar(const std::string& arguments) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar";
  // Mesa's allocations in the offscreen context read as leaks under AddressSanitizer.
  const std::string command =
      "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " + binary + " " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

uint32_t BigEndian(const std::array<unsigned char, 24>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

TEST(ZintarRunTest, AScreenshotRunWritesAPngOfTheWindowSize) {
  testing_support::TempFolder folder;
  const std::filesystem::path picture = folder.Path() / "out.png";
  Result result = RunZintar("--screenshot " + picture.string() + " --seconds 2 --window 320x180 --seed 7 --offline " +
                            "--data-dir " + folder.Path().string());
  if (result.output.find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("after 120 frames"), std::string::npos) << result.output;

  std::ifstream file(picture, std::ios::binary);
  std::array<unsigned char, 24> header{};
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(header.data()), header.size())) << "no PNG at " << picture;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 1, 3), "PNG");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 12, 4), "IHDR");
  EXPECT_EQ(BigEndian(header, 16), 320u);
  EXPECT_EQ(BigEndian(header, 20), 180u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.sqlite3"));
}

TEST(ZintarRunTest, ABadWindowSizeStopsWithAClearMessage) {
  Result result = RunZintar("--window big");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("--window needs a size WxH of 1 to 16384 pixels each, got 'big'"), std::string::npos)
      << result.output;
}

}  // namespace
