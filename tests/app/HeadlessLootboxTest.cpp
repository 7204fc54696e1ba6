#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

/// What a command printed, standard error included; -1 as the exit code when it did not exit normally.
int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 1024> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) *output += buffer.data();
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// A saved value as the sqlite3 tool prints it.
std::string Saved(const std::string& file, const std::string& key) {
  std::string value;
  RunCommand("sqlite3 -batch -noheader " + file + " \"SELECT value FROM prefs WHERE key = '" + key + "'\"", &value);
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Offline, seed 3 wins the first match and reaches the reward point at level 2, where the first box is free and of
// tier 2: the scripted player opens it and uses the hat it held. The box at level 5 needs a video (offline, past
// level 2), so the player closes it unopened.
TEST(HeadlessLootboxTest, TheFirstWinsBoxIsOpenedAndItsItemUsedAndABoxNeedingAVideoIsClosedUnopened) {
  testing_support::TempFolder folder;
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  std::string output;
  ASSERT_EQ(RunCommand(binary + " --offline --data-dir " + folder.Path().string() +
                    " --matches 6 --seed 3 --log-level info",
                &output),
            0)
      << output;
  EXPECT_EQ(Count(output, "Content Opened: LootBoxPopup"), 2u) << output;
  EXPECT_EQ(Count(output, "Opening the lootbox: "), 1u) << output;
  const std::string save = (folder.Path() / "prefs.sqlite3").string();
  EXPECT_EQ(Saved(save, "OpenedFirstLootbox"), "1");
  EXPECT_EQ(Saved(save, "UnlockedHats"), R"({"_list":[0,1,2]})");
  EXPECT_EQ(Saved(save, "CurrentHat"), "2") << "the won hat was used";
}

}  // namespace
