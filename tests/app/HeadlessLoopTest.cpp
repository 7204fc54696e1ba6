/*
 * Runs the built headless program as a child process and checks its MATCH lines and its save
 * against a small model of the progression. RunHeadless collects the output, Parse and Int read a
 * line's fields, and Saved queries the save through the sqlite3 tool after a run has ended. The
 * caller owns the data folder, so runs that share one continue from the same save, while runs to
 * be compared get one each. The long test replays level, coins and world match by match and
 * compares them with each line and at last with the save.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/localization/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using Fields = std::map<std::string, std::string>;

/// What one run of the program printed.
struct ProgramRun {
  int exitCode = -1;
  std::vector<std::string> lines;   // the MATCH lines, in order
  std::vector<std::string> lineups;  // the "Lineup: ..." log texts, in order
  std::string output;
};

/// Runs a shell command; its standard output and error, and its exit code.
int Shell(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  // A child ended by a signal has no exit code, so it reports -1 like a pipe that did not open,
  // and a check for 0 fails in both cases.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramRun RunHeadless(const testing_support::TempFolder& folder, const std::string& arguments) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  ProgramRun run;
  run.exitCode = Shell(binary + " --data-dir " + folder.Path().string() + " " + arguments, run.output);
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("MATCH ")) run.lines.push_back(line);
    // The log text may carry a prefix, so the marker is searched anywhere in the line; 8 is the
    // length of "Lineup: ".
    if (const size_t at = line.find("Lineup: "); at != std::string::npos) run.lineups.push_back(line.substr(at + 8));
  }
  return run;
}

// Words without '=' are dropped, which also skips the leading MATCH; a key that appears twice
// keeps its last value.
Fields Parse(const std::string& line) {
  Fields fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

int Int(const Fields& fields, const char* key) {
  auto found = fields.find(key);
  // A missing field becomes -1000, which no expected level, world or coin total equals, so the
  // comparison fails instead of passing by chance.
  return found == fields.end() ? -1000 : std::stoi(found->second);
}

/// The coins a win pays at the level it reached, as the game computes them in single precision.
long WinReward(int level) {
  // Level 2 gives 1.22 * 95 * 0.2 * 5 = 115.9, paid as 116; level 3 gives 126.35, paid as 126. The
  // float literals and the order of the factors matter, because a product near a half could round
  // the other way in double.
  const float earned = ((0.11f * static_cast<float>(level) + 1.0f) * 95.0f) * 0.2f * 5.0f;
  return std::lround(std::nearbyint(earned));
}

/// Wins that complete a world with the built-in table.
int RequiredWins(int world) { return world <= 1 ? 2 : world >= 4 ? 5 : world + 1; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

/// Every name of the bot name database, in upper case.
std::set<std::string> DatabaseNames() {
  std::set<std::string> names;
  std::ifstream file(engine::ContentFolder() / "names" / "BotNames.txt");
  for (std::string line; std::getline(file, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Blank lines are skipped; an empty name in the set would let an empty bot name pass the
    // lineup check.
    if (!line.empty()) names.insert(Upper(line));
  }
  return names;
}

/// The saved value of a key, as the sqlite3 tool prints it.
std::string Saved(const testing_support::TempFolder& folder, const std::string& key) {
  std::string output;
  Shell("sqlite3 -batch -noheader " + (folder.Path() / "prefs.sqlite3").string() + " \"SELECT value FROM prefs WHERE key='" +
            key + "'\"",
        output);
  while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
  return output;
}

TEST(HeadlessLoopTest, FiftyMatchesThroughTheHubFollowTheWinsAndTheSaveHoldsTheLastLine) {
  testing_support::TempFolder folder;
  const ProgramRun run = RunHeadless(folder, "--matches 50 --seed 11 --log-level info");
  ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  ASSERT_EQ(run.lines.size(), 50u);

  // The model of a new save: level 1, world 1 and no coins. It is carried from line to line, so
  // one wrong step also shows in the lines after it.
  int level = 1;
  long coins = 0;
  int world = 1;
  int winsInWorld = 0;
  int wins = 0;
  for (const std::string& line : run.lines) {
    SCOPED_TRACE(line);
    const Fields fields = Parse(line);
    // The world is compared before the win is applied, level and coins after it. With two wins at
    // the start, the lines read world 1, level 2, 116 coins and then world 1, level 3, 242 coins;
    // world 2 first shows in the third line.
    EXPECT_EQ(Int(fields, "world"), world) << "the world the match was played in";
    if (fields.at("winner") == "player") {
      ++wins;
      ++level;
      // The level must rise first, since the reward is computed from the level reached: the first
      // win pays for level 2, not for level 1.
      coins += WinReward(level);
      // World 1 takes two wins, world 2 three, world 3 four and later worlds five. The count
      // starts again at 0 in each world, and losses leave it alone.
      if (++winsInWorld == RequiredWins(world)) {
        ++world;
        winsInWorld = 0;
      }
    }
    EXPECT_EQ(Int(fields, "level"), level);
    EXPECT_EQ(Int(fields, "coins"), coins) << "exactly the win reward on each win, nothing on a loss";
  }
  EXPECT_GT(wins, 0);
  EXPECT_LT(wins, 50) << "some matches are lost, so both ways off the result panel are taken";

  const std::set<std::string> names = DatabaseNames();
  ASSERT_FALSE(names.empty());
  ASSERT_GE(run.lineups.size(), 50u);
  for (const std::string& lineup : run.lineups) {
    const size_t against = lineup.find(" against ");
    const size_t and_ = lineup.rfind(" and ");
    ASSERT_TRUE(against != std::string::npos && and_ != std::string::npos) << lineup;
    // The first bot's name lies between the separators: 9 is the length of " against " and 5,
    // below, that of " and ". Taking the last " and " leaves an earlier one inside the front part.
    const std::string bot1 = lineup.substr(against + 9, and_ - against - 9);
    const std::string bot2 = lineup.substr(and_ + 5);
    EXPECT_TRUE(names.contains(bot1)) << bot1;
    EXPECT_TRUE(names.contains(bot2)) << bot2;
    EXPECT_NE(bot1, bot2);
  }

  // The model now stands after the last match, so the save must hold that match's result too, not
  // the state before it.
  EXPECT_EQ(Saved(folder, "Level"), std::to_string(level));
  EXPECT_EQ(Saved(folder, "World"), std::to_string(world));
  EXPECT_EQ(Saved(folder, "WinCountAtCurrentWorld"), std::to_string(winsInWorld));
  EXPECT_EQ(std::lround(std::stod(Saved(folder, "CurrencyAmount"))), coins);
  EXPECT_EQ(Saved(folder, "CoinReward"), "0.0") << "every win was paid";
}

TEST(HeadlessLoopTest, TheSameSeedGivesTheSameLinesAndAPlainRunLogsNoErrorButTheFirstFrame) {
  // Each run gets its own folder; on a shared one the second run would start with the progress of
  // the first and print other lines even with the same seed.
  testing_support::TempFolder first;
  testing_support::TempFolder second;
  const ProgramRun a = RunHeadless(first, "--matches 4 --seed 5");
  const ProgramRun b = RunHeadless(second, "--matches 4 --seed 5");
  ASSERT_EQ(a.lines.size(), 4u) << a.output;
  EXPECT_EQ(a.lines, b.lines);

  testing_support::TempFolder plain;
  const ProgramRun idle = RunHeadless(plain, "--seconds 30");
  ASSERT_EQ(idle.exitCode, 0) << idle.output;
  std::vector<std::string> errors;
  std::istringstream lines(idle.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[Error]")) errors.push_back(line);
  // Comparing the whole list fails on an additional error as well as on a missing or repeated
  // first-frame record.
  EXPECT_EQ(errors, std::vector<std::string>{"[Error] First frame finished!"});
}

TEST(HeadlessLoopTest, AWinsCoinsParkedWhenTheRunEndedBeforeTheirPaymentArePaidOnceAtTheNextStart) {
  testing_support::TempFolder folder;
  ASSERT_EQ(RunHeadless(folder, "--matches 1 --seed 3").exitCode, 0);
  // The balance is read back rather than assumed, so the checks below hold whether that match was
  // won or lost.
  const long before = std::lround(std::stod(Saved(folder, "CurrencyAmount")));
  // The save as a run killed between the booking and the payment leaves it: the reward still parked.
  std::string output;
  // sqlite3 also exits with 0 when the UPDATE matches no row; the check for 126 more coins below
  // is what shows that the key was there.
  ASSERT_EQ(Shell("sqlite3 -batch " + (folder.Path() / "prefs.sqlite3").string() +
                      " \"UPDATE prefs SET value=126.0 WHERE key='CoinReward'\"",
                  output),
            0)
      << output;
  ASSERT_EQ(RunHeadless(folder, "--seconds 1").exitCode, 0);
  EXPECT_EQ(std::lround(std::stod(Saved(folder, "CurrencyAmount"))), before + 126);
  EXPECT_EQ(Saved(folder, "CoinReward"), "0.0");
  // A further start on the same save must find nothing parked; a reward paid but not cleared would
  // raise the balance by 126 again.
  ASSERT_EQ(RunHeadless(folder, "--seconds 1").exitCode, 0);
  EXPECT_EQ(std::lround(std::stod(Saved(folder, "CurrencyAmount"))), before + 126) << "paid once";
}

}  // namespace
