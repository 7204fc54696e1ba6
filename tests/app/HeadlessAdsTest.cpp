#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/OnlineRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kInterstitialShown = "Ad-mediation SDK shows an interstitial";

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  pclose(pipe);
  return output;
}

/// The saved value of a key, as the sqlite3 tool prints it.
std::string Saved(const testing_support::TempFolder& folder, const std::string& key) {
  std::string output = Shell("sqlite3 -batch -noheader " + (folder.Path() / "prefs.sqlite3").string() +
                             " \"SELECT value FROM prefs WHERE key='" + key + "'\"");
  while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
  return output;
}

/// The output's lines that are MATCH lines or interstitial shows, in order, as "M" and "I".
std::string Sequence(const std::string& output) {
  std::string sequence;
  size_t start = 0;
  while (start < output.size()) {
    const size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.rfind("MATCH ", 0) == 0) sequence += 'M';
    if (line.find(kInterstitialShown) != std::string::npos) sequence += 'I';
    if (line.find("shows a rewarded video") != std::string::npos) sequence += 'R';
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return sequence;
}

// Online the simulated SDK fills: after the first session's two minutes every match end that is twenty seconds past
// the last interstitial shows one, and the result panel follows it; the scripted player declines rewarded offers.
TEST(HeadlessAdsTest, AnOnlineRunShowsInterstitialsAsTheCooldownsAllowEachFollowedByTheResultPanel) {
  testing_support::OnlineRun run;
  const testing_support::OnlineRun::Result result = run.Run("zintar-headless", "--matches 10 --seed 5");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string sequence = Sequence(result.output);
  EXPECT_EQ(sequence.find('R'), std::string::npos) << sequence;
  size_t shown = 0;
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] != 'I') continue;
    ++shown;
    ASSERT_LT(i + 1, sequence.size()) << sequence;
    EXPECT_EQ(sequence[i + 1], 'M') << "each interstitial is followed by the result panel: " << sequence;
  }
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 'M'), 10) << sequence;
  EXPECT_GE(shown, 3u) << sequence;
  EXPECT_LT(shown, 10u) << "the first session's cooldown held the first ones back: " << sequence;
  EXPECT_EQ(sequence.rfind("MMM", 0), 0u) << "no interstitial in the first two minutes: " << sequence;
  EXPECT_EQ(Saved(run.dataFolder, "TotalInterstitialCount"), std::to_string(shown))
      << "every request that passed the cooldown found an interstitial loaded";
}

// Offline nothing fills: no ad shows, yet the requests that pass the cooldown are counted.
TEST(HeadlessAdsTest, AnOfflineRunShowsNoAd) {
  testing_support::TempFolder folder;
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  const std::string output =
      Shell(binary + " --matches 10 --seed 5 --offline --data-dir " + folder.Path().string());
  const std::string sequence = Sequence(output);
  EXPECT_EQ(sequence, std::string(10, 'M')) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
  EXPECT_GT(std::stoi(Saved(folder, "TotalInterstitialCount")), 0);
}

}  // namespace
