/*
 * Checks equality of team records field by field. LeaguePlayer fills a record from a Content, and
 * the tests compare it with copies, rebuilt records and versions with one field altered.
 * Referenced items are compared by identity, which is why a second Content with equal data serves
 * as the source of different references.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/TeamData.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/Template.h"

namespace {

using namespace Game::Scripts::Models;

/// Authored content the records point at: one body template and one item of each kind, shared by reference.
struct Content {
  // Each Content creates its own objects, so records share references only when they are built
  // from the same instance.
  std::shared_ptr<const engine::Template> body = std::make_shared<engine::Template>("Body", [](engine::GameObject&) {});
  std::shared_ptr<const UniformItemData> uniform = std::make_shared<UniformItemData>();
  std::shared_ptr<const HatItemData> hat = std::make_shared<HatItemData>();
  std::shared_ptr<const BallItemData> ball = std::make_shared<BallItemData>();
};

// Sets the fields to values other than their empty state, so that clearing or changing one is
// visible in a comparison.
TeamData LeaguePlayer(const Content& content) {
  TeamData team;
  team.Name = "Kaito";
  team.Level = 12;
  team.Rank = 3;
  // Larger than 32 bits can hold, so the neighbouring ids in the tests also pass through the full
  // 64-bit width.
  team.PlayerId = 9'000'000'001;
  team.Nationality = "JP";
  team.TeamUpgrades = GameUpgrades(1, 2, 3, 4, 5);
  team.PlayerBodyPrefab = content.body;
  team.UniformData = content.uniform;
  team.HatData = content.hat;
  team.BallData = content.ball;
  team.EquippedSet =
      CustomizationsSet("Samurai", content.uniform, content.ball, content.hat, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  team.IsLeaderboardPlayer = true;
  return team;
}

struct Change {
  const char* field;
  // Alters a single field of the copy it is given; the name beside it appears in the failure
  // message.
  std::function<void(TeamData&)> apply;
};

TEST(TeamDataTest, ARecordEqualsItsCopyAndARecordBuiltTheSameWay) {
  Content content;
  const TeamData team = LeaguePlayer(content);
  const TeamData copy = team;
  EXPECT_TRUE(team == copy);
  EXPECT_FALSE(team != copy);
  // Built by a second call with the same Content, so the references match although the record is
  // no copy.
  EXPECT_TRUE(team == LeaguePlayer(content)) << "the same profile and the same draws";
  EXPECT_TRUE(TeamData() == TeamData()) << "absent references are equal";
}

TEST(TeamDataTest, ChangingAnyOneFieldMakesTheRecordsUnequal) {
  Content content;
  Content other;  // items and a template with the same content, but other objects
  // A new field in TeamData or its equipped set needs an entry here, or leaving it out of the
  // comparison goes unnoticed. The near misses are deliberate: a trailing space in the name, lower
  // case in the nationality and one differing upgrade.
  const std::vector<Change> changes = {
      {"Name", [](TeamData& t) { t.Name = "Kaito "; }},
      {"Level", [](TeamData& t) { t.Level = 13; }},
      {"Rank", [](TeamData& t) { t.Rank = 0; }},
      {"PlayerId", [](TeamData& t) { t.PlayerId = 9'000'000'002; }},
      {"Nationality", [](TeamData& t) { t.Nationality = "jp"; }},
      {"TeamUpgrades", [](TeamData& t) { t.TeamUpgrades = GameUpgrades(1, 2, 3, 4, 6); }},
      {"PlayerBodyPrefab", [&](TeamData& t) { t.PlayerBodyPrefab = other.body; }},
      {"UniformData", [&](TeamData& t) { t.UniformData = other.uniform; }},
      {"HatData", [&](TeamData& t) { t.HatData = nullptr; }},
      {"BallData", [&](TeamData& t) { t.BallData = other.ball; }},
      {"EquippedSet.SetName", [](TeamData& t) { t.EquippedSet.SetName = ""; }},
      {"EquippedSet.Uniform", [&](TeamData& t) { t.EquippedSet.Uniform = other.uniform; }},
      {"EquippedSet.Ball", [](TeamData& t) { t.EquippedSet.Ball = nullptr; }},
      {"EquippedSet.Hat", [&](TeamData& t) { t.EquippedSet.Hat = other.hat; }},
      {"EquippedSet.SetBonuses", [](TeamData& t) { t.EquippedSet.SetBonuses.IncomeBonus = 0.6f; }},
      {"IsLeaderboardPlayer", [](TeamData& t) { t.IsLeaderboardPlayer = false; }},
  };
  const TeamData team = LeaguePlayer(content);
  for (const Change& change : changes) {
    // A fresh copy on each pass keeps earlier changes from piling up and hiding a field that is
    // not compared.
    TeamData changed = team;
    change.apply(changed);
    EXPECT_FALSE(team == changed) << change.field;
    // Tested apart from == so that the two operators cannot drift into disagreement.
    EXPECT_TRUE(team != changed) << change.field;
  }
}

// The bots leave most fields at their defaults and share one uniform, so the name alone has to
// tell them apart.
TEST(TeamDataTest, TwoRandomBotsWithDifferentNamesAreUnequal) {
  Content content;
  auto bot = [&](const char* name) {
    TeamData team;
    team.Name = name;
    team.Nationality = "BR";
    team.UniformData = content.uniform;
    return team;
  };
  EXPECT_NE(bot("Bruno"), bot("Mateus"));
  EXPECT_EQ(bot("Bruno"), bot("Bruno"));
}

}  // namespace
