/*
 * Draws names in bulk from the name controller built on the real content, since a single draw says
 * little about a random source. One test samples each nationality for variety, the other plays a
 * long session of bot pairs and counts how often a name returns. Both treat the name "Player" as
 * the sign that no real name was found.
 */
#include "content/NameContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/ContentJson.h"
#include "flow/NameController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::Nationality;
using Game::Scripts::Models::NationalityCount;

TEST(NameContentTest, EveryNationalityHasEnoughNamesAndTheFileReadsWithoutAComplaint) {
  testing_support::SimulatedEngine sim;
  // Has to be recording before the controller is created, because the complaints of interest come
  // while the names are read.
  testing_support::LogRecorder log;
  auto* names = Game::Zintar::Content::CreateNameController();
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
  for (int n = 0; n < NationalityCount; ++n) {
    std::set<std::string> seen;
    // The set folds repeats together, so 400 draws measure variety: at least 25 different names
    // must turn up.
    for (int draw = 0; draw < 400; ++draw) seen.insert(names->GetRandomPlayerName(static_cast<Nationality>(n)));
    EXPECT_FALSE(seen.contains("Player")) << "nationality " << n << " has names";
    EXPECT_GE(seen.size(), 25u) << "nationality " << n;
  }
}

TEST(NameContentTest, ALongSessionNamesEveryLineupsBotsDifferentlyAndNeverRunsDry) {
  testing_support::SimulatedEngine sim;
  auto* names = Game::Zintar::Content::CreateNameController();
  std::map<std::string, int> handedOut;
  for (int match = 0; match < 1000; ++match) {
    Nationality first = Nationality::Brazil;
    Nationality second = Nationality::Brazil;
    const std::string bot1 = names->GetRandomPlayerName(first);
    const std::string bot2 = names->GetRandomPlayerName(second);
    ASSERT_NE(bot1, "Player") << "match " << match;
    ASSERT_NE(bot1, bot2) << "match " << match;
    ++handedOut[bot1];
    ++handedOut[bot2];
  }
  // 1000 matches hand out 2000 names. The cap of 5 below already forces at least 400 different
  // names; 500 brings the average use down to 4 or less.
  EXPECT_GE(handedOut.size(), 500u) << "the database's names all come out";
  for (const auto& [name, count] : handedOut) EXPECT_LE(count, 5) << name << " comes round about once per 300 matches";
}

}  // namespace
