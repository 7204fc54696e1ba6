/*
 * Plays batches of matches in the built headless program, offline and on a new save for each run,
 * and checks the statistics that the MATCH lines report. The seeded test applies rules to each
 * match, such as a time limit and a winner with the most cleared stages, and adds up the shot
 * outcomes over the batch to see that each kind occurs. Two further tests cover repeatability by
 * seed and what ends a run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

/// Simulated seconds within which every match must have been decided.
constexpr double kMaxMatchSeconds = 300.0;
/// Matches per seed; eight seeds make the 200 matches.
constexpr int kMatchesPerSeed = 25;

using Fields = std::map<std::string, std::string>;

struct HeadlessRun {
  int exitCode = -1;
  std::string output;
  std::vector<std::string> lines;  // the MATCH lines, in order
};

/// Runs the headless game on a fresh save and collects what it printed.
HeadlessRun RunHeadless(const std::string& arguments) {
  // A folder per call keeps saved progress from leaking between runs; the comparison of equal
  // seeds depends on that.
  testing_support::TempFolder folder;
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  HeadlessRun run;
  FILE* pipe =
      popen((binary + " --offline --data-dir " + folder.Path().string() + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 1024> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("MATCH ")) run.lines.push_back(line);
  return run;
}

/// The key=value fields of a MATCH line; an empty key marks a field without '='.
Fields Parse(const std::string& line) {
  // Skips the six characters of "MATCH "; callers pass lines that start with it, and a line
  // shorter than six characters would make substr throw.
  Fields fields;
  std::istringstream words(line.substr(6));
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) {
      // A blank inside a value ends up here: "name=A B" gives name the value A and stores B under
      // the empty key, which the seeded test rejects.
      fields[""] = word;
      continue;
    }
    fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

int Int(const Fields& fields, const std::string& key) {
  auto found = fields.find(key);
  // Counts are never negative, so -1 marks a missing field and fails the checks for at least 0.
  return found == fields.end() ? -1 : std::stoi(found->second);
}

class HeadlessMatchSeedTest : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessMatchSeedTest, EveryMatchEndsWithAWinnerInBoundedTimeAndEveryOutcomeOccurs) {
  const HeadlessRun run =
      RunHeadless("--matches " + std::to_string(kMatchesPerSeed) + " --seed " + std::to_string(GetParam()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.lines.size(), static_cast<size_t>(kMatchesPerSeed)) << run.output;
  EXPECT_EQ(run.output.find("did not end"), std::string::npos) << run.output;

  std::map<std::string, int> outcomes;
  for (size_t i = 0; i < run.lines.size(); ++i) {
    const std::string& line = run.lines[i];
    SCOPED_TRACE(line);
    const Fields fields = Parse(line);
    EXPECT_FALSE(fields.contains("")) << "every field is key=value without blanks";
    // Matches are numbered from 1 without gaps, so the line at index 0 must say match=1.
    EXPECT_EQ(Int(fields, "match"), static_cast<int>(i) + 1);
    const std::string winner = fields.contains("winner") ? fields.at("winner") : "";
    // This has to stop the test, because the winner's name is used below to build the key of its
    // stage count.
    ASSERT_TRUE(winner == "player" || winner == "left" || winner == "right");
    EXPECT_GT(Int(fields, "turns"), 0);
    const double seconds = std::stod(fields.at("seconds"));
    EXPECT_GT(seconds, 0.0);
    EXPECT_LE(seconds, kMaxMatchSeconds);

    int mostStages = 0;
    for (const std::string side : {"player", "left", "right"}) {
      const int stages = Int(fields, side + "_stages");
      // Goals may exceed stages, but not the reverse: three stages with two goals would mean a
      // stage cleared without scoring.
      EXPECT_LE(stages, Int(fields, side + "_goals")) << side << ": every cleared stage is a goal";
      mostStages = std::max(mostStages, stages);
      for (const std::string outcome : {"goals", "saves", "posts", "misses"}) {
        ASSERT_GE(Int(fields, side + "_" + outcome), 0) << side << "_" << outcome;
        outcomes[outcome] += Int(fields, side + "_" + outcome);
      }
    }
    // The winner has to reach the maximum but need not be alone there: stages of 3, 3 and 1 pass
    // if either side with 3 won.
    EXPECT_EQ(Int(fields, winner + "_stages"), mostStages) << "the winner cleared the most stages";
    if (Int(fields, "world") == 1) {
      EXPECT_EQ(Int(fields, "player_saves"), 0) << "the keeper never saves a human in world 1";
    }
  }
  // Checked on the sums over all matches and sides of this seed, since a single match may well go
  // without a post or a save.
  for (const std::string outcome : {"goals", "saves", "posts", "misses"}) EXPECT_GT(outcomes[outcome], 0) << outcome;
}

// The upper end of Range is exclusive, so this gives the seeds 1 to 8.
INSTANTIATE_TEST_SUITE_P(TwoHundredMatches, HeadlessMatchSeedTest, ::testing::Range(1, 9));

TEST(HeadlessMatchTest, TheSameSeedPrintsTheSameLinesAndAnotherSeedOthers) {
  const HeadlessRun first = RunHeadless("--matches 4 --seed 42");
  const HeadlessRun second = RunHeadless("--matches 4 --seed 42");
  const HeadlessRun other = RunHeadless("--matches 4 --seed 43");
  ASSERT_EQ(first.lines.size(), 4u) << first.output;
  // Whole lines are compared, so winner, turns, seconds and all counts must repeat, not just the
  // result.
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_NE(first.lines, other.lines);
}

TEST(HeadlessMatchTest, TheRunEndsAfterTheLastMatchWhateverTheSecondsSay) {
  // Both limits are given, with the seconds set very low; two complete lines show that the match
  // count decides.
  const HeadlessRun run = RunHeadless("--matches 2 --seconds 0.5 --seed 9");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.lines.size(), 2u) << run.output;
  EXPECT_NE(run.output.find("playing 2 matches"), std::string::npos) << run.output;
}

}  // namespace
