/*
 * Feeds small text databases to the bot name controller and checks which names and nationalities
 * come out. A database is a run of blocks, each a nationality line, a count line and that many
 * names. Draws without a given nationality use up the names before they come round again, while a
 * draw for a given nationality pays no heed to use. Random choices come from the global generator,
 * which one test seeds itself.
 */
#include "flow/NameController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Controllers::NameController;
using Game::Scripts::Models::Nationality;

class NameControllerTest : public ::testing::Test {
 protected:
  // Each call puts a new controller on a new object, so a case starts with its own database and no
  // used names.
  NameController& Names(const std::string& database) {
    return *engine::GameObject::Create("NameController")->AddComponent<NameController>(database);
  }

  /// Draws count bot names, with their nationalities.
  std::vector<std::pair<std::string, Nationality>> Draw(NameController& names, int count) {
    std::vector<std::pair<std::string, Nationality>> drawn;
    for (int i = 0; i < count; ++i) {
      // The start value is overwritten: the call reports the nationality of the drawn name through
      // this variable. No database here holds Brazil, so a value left unwritten would show up.
      Nationality nationality = Nationality::Brazil;
      std::string name = names.GetRandomPlayerName(nationality);
      drawn.emplace_back(std::move(name), nationality);
    }
    return drawn;
  }

  testing_support::SimulatedEngine sim;
};

TEST_F(NameControllerTest, TheDatabaseIsReadBlockByBlockWhateverTheLineBreaks) {
  struct Case {
    const char* what;
    const char* database;
    std::set<std::string> names;
    bool malformed = false;
  };
  // An unreadable count is taken as 0, so in "Spain, many, Japan, 1, Ken" the line after it is
  // read as the next nationality. Errors are logged only for an unknown nationality or a block cut
  // short; what was read up to there stays usable. With no names at all, "Player" is handed out.
  const Case cases[] = {
      {"empty", "", {"Player"}},
      {"LF", "Japan\n2\nKen\nRyo\n", {"Ken", "Ryo"}},
      {"CR and CR LF, empty lines", "Japan\r\r\n2\r\nKen\r\n\nRyo", {"Ken", "Ryo"}},
      {"a nationality twice keeps its last block", "Japan\n1\nKen\nSpain\n1\nIker\nJapan\n1\nRyo\n", {"Ryo", "Iker"}},
      {"an unknown nationality stops the reading", "Spain\n1\nIker\nAtlantis\n1\nZed\nJapan\n1\nKen\n", {"Iker"}, true},
      {"a short block keeps what it has", "Spain\n1\nIker\nJapan\n5\nKen\n", {"Iker", "Ken"}, true},
      {"a nationality line at the end", "Spain\n1\nIker\nJapan", {"Iker"}, true},
      {"a count that is no number counts 0", "Spain\nmany\nJapan\n1\nKen\n", {"Ken"}},
      {"names are kept as written", "Spain\n1\n  Iker  \n", {"  Iker  "}},
  };
  for (const Case& c : cases) {
    testing_support::LogRecorder log;
    NameController& names = Names(c.database);
    std::set<std::string> drawn;
    // Two draws would exhaust the largest case; the other ten show that nothing else turns up
    // afterwards.
    for (const auto& [name, nationality] : Draw(names, 12)) drawn.insert(name);
    EXPECT_EQ(drawn, c.names) << c.what;
    EXPECT_EQ(log.Count(engine::LogType::Error, "bot name database") > 0, c.malformed) << c.what;
  }
}

TEST_F(NameControllerTest, EveryBotGetsANameOfItsOwnNationalityNeverTwiceUntilTheyRunOut) {
  NameController& names = Names("Japan\n2\nKen\nRyo\nSpain\n1\nIker\n");
  const auto drawn = Draw(names, 3);
  std::set<std::string> distinct;
  for (const auto& [name, nationality] : drawn) {
    distinct.insert(name);
    EXPECT_EQ(nationality, name == "Iker" ? Nationality::Spain : Nationality::Japan) << name;
  }
  EXPECT_EQ(distinct, (std::set<std::string>{"Ken", "Ryo", "Iker"}));
}

TEST_F(NameControllerTest, WhenEveryNameIsUsedTheyComeRoundAgainButNeverTheLastOneHandedOut) {
  NameController& names = Names("Japan\n3\nKen\nRyo\nSho\n");
  // With three names, a forbidden repeat could be missed by luck under one seed, so twenty are
  // tried. Clearing the used names makes every seed begin with a full round of three.
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Random::Global().InitState(static_cast<uint64_t>(seed));
    names.ClearUsedProfiles();
    const auto round = Draw(names, 3);
    const auto next = Draw(names, 1);
    EXPECT_NE(next[0].first, "Player") << "the draw goes on";
    EXPECT_NE(next[0].first, round[2].first) << "the lineup's other bot keeps its name to itself; seed " << seed;
    const auto after = Draw(names, 1);
    EXPECT_NE(after[0].first, next[0].first) << "and the new round does not repeat itself; seed " << seed;
  }
}

TEST_F(NameControllerTest, ADatabaseOfOneNameGivesItToEveryBot) {
  NameController& names = Names("Spain\n1\nIker\n");
  // The rule against repeating the last name gives way when there is no other name.
  for (const auto& [name, nationality] : Draw(names, 3)) EXPECT_EQ(name, "Iker");
}

TEST_F(NameControllerTest, ANameOfANationalityMayBeOneAlreadyUsed) {
  NameController& names = Names("Spain\n1\nIker\n");
  Draw(names, 1);
  EXPECT_EQ(names.GetRandomPlayerName(Nationality::Spain), "Iker");
  EXPECT_EQ(names.GetRandomPlayerName(Nationality::Japan), "Player") << "a nationality without names";
}

}  // namespace
