/*
 * Checks how a daily quest set is turned into JSON text and back, and which texts are turned away.
 * MixedSet supplies the set for the round trip, the layout check and the saved-set test, while
 * OneQuest wraps a task object in an otherwise sound set so that a refusal case can differ in one
 * detail. Read answers with an optional set and fills an error string, and the refusal test looks
 * at both. The last test takes the same text through PlayerData and its store, which needs
 * PlayerDataRun brought up first.
 */
#include "economy/DailyQuestJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/models/PlayerData.h"
#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"
#include "engine/base/DateTime.h"
#include "engine/json/JsonText.h"
#include "framework/stats/PlayerStats.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/QuestFixtures.h"

namespace {

namespace DailyQuestJson = Game::Scripts::Models::DailyQuestJson;
using Game::Scripts::Models::DailyQuest;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::QuestProgress;
using Game::Scripts::Quests::Tasks::GenericTask;
using Game::Scripts::Quests::Tasks::PlayMatchTask;
using Game::Scripts::Quests::Tasks::QuestDifficulty;
using Game::Scripts::Quests::Tasks::ScoreGoalTask;
using Game::Scripts::Quests::Tasks::TaskType;

// The four quests differ in what the format has to keep: two share PlayMatchTask but have opposite
// flags, one is past its target (7 of 5), one stands exactly on it (4000 of 4000) and two are
// short of it (2 of 3 and 1 of 4). Changing a progress or a target here also changes the counts
// expected by the layout test.
DailyQuest MixedSet() {
  auto streak = std::make_shared<PlayMatchTask>(7, 3, QuestDifficulty::Hard, true, true);
  auto goals = std::make_shared<ScoreGoalTask>(1, 5, QuestDifficulty::Easy, true);
  auto coins = std::make_shared<GenericTask>(TaskType::CollectCoin, 4000, 4, QuestDifficulty::Medium);
  auto anyMatch = std::make_shared<PlayMatchTask>(2, 4, QuestDifficulty::Medium, false, false);
  DailyQuest set({std::make_shared<QuestProgress>(streak, "WinStreak_3", 500, 2),
                  std::make_shared<QuestProgress>(goals, "ScoreGoal_5", 190, 7),
                  std::make_shared<QuestProgress>(coins, "CollectCoin", 285, 4000),
                  std::make_shared<QuestProgress>(anyMatch, "PlayMatch_4", 285, 1)},
                 engine::DateTime(2026, 12, 29, 10, 0, 0, 0, engine::DateTimeKind::Utc), false);
  // Claiming one of the two finished quests makes the completed count (2) differ from the
  // unclaimed count (1), so a mix-up of the two would show.
  set.Quests[2]->IsClaimed = true;
  return set;
}

TEST(DailyQuestJsonTest, ASetReadsBackWithItsTaskClassesFlagsAndProgress) {
  const DailyQuest written = MixedSet();
  std::string error;
  const std::optional<DailyQuest> read = DailyQuestJson::Read(DailyQuestJson::Write(written), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->ExpiresOn, written.ExpiresOn);
  EXPECT_FALSE(read->IsClaimed);
  ASSERT_EQ(read->Quests.size(), 4u);
  // The size was asserted before the loop, so the indexing stays in range. Quests are compared by
  // position, which makes their order part of what must survive.
  for (size_t i = 0; i < 4; ++i) {
    const QuestProgress& a = *written.Quests[i];
    const QuestProgress& b = *read->Quests[i];
    EXPECT_EQ(b.Id, a.Id);
    EXPECT_EQ(b.Reward, a.Reward);
    EXPECT_EQ(b.Progress, a.Progress);
    EXPECT_EQ(b.IsClaimed, a.IsClaimed);
    EXPECT_EQ(b.ExpiresOn, a.ExpiresOn);
    // A fatal check, because the lines after it dereference the task.
    ASSERT_NE(b.Task, nullptr);
    EXPECT_EQ(b.Task->ClassName(), a.Task->ClassName());
    EXPECT_EQ(b.Task->Type, a.Task->Type);
    EXPECT_EQ(b.Task->TargetValue, a.Task->TargetValue);
    EXPECT_EQ(b.Task->TaskCategory, a.Task->TaskCategory);
    EXPECT_EQ(b.Task->Difficulty, a.Task->Difficulty);
  }
  // The win and streak flags belong to the derived class and cannot be reached through the task
  // pointer of the quest, hence the cast. It also proves that the object was rebuilt as its real
  // class and does not merely report the name.
  const auto* streak = dynamic_cast<const PlayMatchTask*>(read->Quests[0]->Task.get());
  ASSERT_NE(streak, nullptr);
  EXPECT_TRUE(streak->RequireWin && streak->RequireStreak);
  const auto* anyMatch = dynamic_cast<const PlayMatchTask*>(read->Quests[3]->Task.get());
  ASSERT_NE(anyMatch, nullptr) << "two quests of one class keep their own records";
  EXPECT_FALSE(anyMatch->RequireWin || anyMatch->RequireStreak);
  EXPECT_TRUE(dynamic_cast<const ScoreGoalTask*>(read->Quests[1]->Task.get())->RequireSlideShot);
}

TEST(DailyQuestJsonTest, TheTextNamesEachTaskClassFirstAndCarriesTheDisplayedCounts) {
  // The text is parsed as plain JSON here, not through DailyQuestJson::Read, so a mistake that
  // writer and reader share cannot hide.
  const auto parsed = engine::json::Parse(DailyQuestJson::Write(MixedSet()));
  ASSERT_TRUE(parsed);
  const auto& set = *parsed.value;
  // ScoreGoal_5 (7 of 5) and CollectCoin (4000 of 4000) are complete; only the first of them is
  // still unclaimed.
  EXPECT_EQ(set.Find("CompletedQuestCount")->AsInt64(), 2);
  EXPECT_EQ(set.Find("UnclaimedRewardCount")->AsInt64(), 1);
  // The expiry of the set is an object whose "value" is a file time number, whereas a quest writes
  // its own expiry as a date string.
  EXPECT_EQ(set.Find("ExpiresOn")->Find("value")->AsInt64(),
            engine::DateTime(2026, 12, 29, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToFileTimeUtc());
  const auto& quests = set.Find("Quests")->AsArray();
  ASSERT_EQ(quests.size(), 4u);
  // MixedSet gives its quests no expiry, so this is the default one: the last second that a signed
  // 32-bit Unix time can hold.
  EXPECT_EQ(quests[0].Find("ExpiresOn")->AsString(), "2038-01-19T03:14:07Z");
  // Progress past the target is written as it is, 7 against 5, and not cut down to the target.
  EXPECT_EQ(quests[1].Find("DisplayProgress")->AsInt64(), 7);
  EXPECT_EQ(quests[1].Find("DisplayTarget")->AsInt64(), 5);
  const char* classes[] = {"PlayMatchTask", "ScoreGoalTask", "GenericTask", "PlayMatchTask"};
  for (size_t i = 0; i < 4; ++i) {
    const auto& task = quests[i].Find("Task")->AsObject();
    ASSERT_FALSE(task.Members().empty());
    // Members keeps the order of the text, so front() pins the type name to the first place in the
    // object; a lookup by key would not notice it moving.
    EXPECT_EQ(task.Members().front().first, "$type");
    EXPECT_EQ(task.Members().front().second.AsString(),
              std::string("Game.Scripts.Quests.Tasks.") + classes[i] + ", Zintar");
  }
}

// A valid set of one quest whose task object is given.
std::string OneQuest(const std::string& task, const std::string& questExtra = "") {
  return R"({"Quests":[{"Id":"ScoreGoal_5","IsClaimed":false,"Reward":100,"Progress":1)" + questExtra +
         R"(,"Task":)" + task + R"(}],"ExpiresOn":{"value":134000000000000000},"IsClaimed":false})";
}

TEST(DailyQuestJsonTest, TextsThatAreNoDailySetOrNameAnotherClassAreRefused) {
  // The tail of a task object, with its closing brace but no opening one, so that a case can put
  // its own "$type" in front. With a bare "{" in front it becomes the task that has no type name.
  const std::string goal = R"("Type":0,"TargetValue":5,"TaskCategory":1,"Difficulty":0})";
  struct Case {
    const char* name;
    std::string text;
  };
  // The numeric cases sit just past their limits: 4294967296 is 2 to the power of 32 and 256 is
  // one more than a byte holds, so plain narrowing would turn both into a harmless looking 0. They
  // have to be refused, not wrapped.
  const Case cases[] = {
      {"a class outside the three", OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.EvilTask, Zintar",)" + goal)},
      {"a class of another namespace", OneQuest(R"({"$type":"System.Diagnostics.Process, System",)" + goal)},
      {"a task class of another module", OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.ScoreGoalTask, Other",)" + goal)},
      {"a class without its module", OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.ScoreGoalTask",)" + goal)},
      {"a task without a type name", OneQuest("{" + goal)},
      {"a quest without a task", R"({"Quests":[{"Id":"A","Progress":1}]})"},
      {"a reward below 0", OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.ScoreGoalTask, Zintar",)" + goal,
                                    R"(,"Reward":-1)")},
      {"a target past 32 bits",
       OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.GenericTask, Zintar","Type":4,"TargetValue":4294967296})")},
      {"a category past a byte",
       OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.GenericTask, Zintar","Type":4,"TaskCategory":256})")},
      {"a flag that is a number",
       OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.PlayMatchTask, Zintar","RequireWin":1})")},
      {"a quest expiry that is no date", OneQuest(R"({"$type":"Game.Scripts.Quests.Tasks.ScoreGoalTask, Zintar",)" +
                                                      goal, R"(,"ExpiresOn":"soon")")},
      {"quests that are no list", R"({"Quests":{"Id":"A"}})"},
      {"a set expiry without its value", R"({"Quests":[],"ExpiresOn":{"ticks":5}})"},
      {"a list at the top", "[]"},
      {"text that is no JSON", "{\"Quests\":["},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a message left by an earlier refusal cannot satisfy
    // the check that an error was given.
    std::string error;
    EXPECT_FALSE(DailyQuestJson::Read(c.text, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The counterpart to the refusals: blanks before and after the class name and after the module
  // name are accepted, and so is a comma with no blank behind it.
  std::string error;
  EXPECT_TRUE(DailyQuestJson::Read(OneQuest(R"({"$type":" Game.Scripts.Quests.Tasks.ScoreGoalTask ,Zintar ",)" + goal),
                                   error))
      << "blanks around the parts of a type name are free: " << error;
}

TEST(DailyQuestJsonTest, ThePlayersSavedSetReadsBackAndAForeignOneIsLoggedAsNoSet) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  // An empty store gives no set at all, which callers can tell from a set without quests.
  EXPECT_FALSE(PlayerData::DailyQuest()) << "nothing stored";

  PlayerData::SetDailyQuest(MixedSet());
  const std::optional<DailyQuest> read = PlayerData::DailyQuest();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Quests.size(), 4u);

  testing_support::LogRecorder logs;
  std::string text = DailyQuestJson::Write(MixedSet());
  const std::string own = "Game.Scripts.Quests.Tasks.ScoreGoalTask";
  // Swaps only the class name, so the text remains well-formed JSON and the refusal can come from
  // nothing but the unknown class. MixedSet must keep a ScoreGoalTask, since replace throws when
  // find comes back with npos.
  text.replace(text.find(own), own.size(), "Game.Scripts.Quests.Tasks.ShellTask");
  // Writes the raw text under the key that PlayerData reads, going around SetDailyQuest, which
  // takes a set and could not produce such a text.
  Qelvane::Plugins::QelStats::PlayerStats::Set<std::string>("DailyQuest", text);
  // One foreign task costs the whole set; the three sound quests beside it are not handed out on
  // their own.
  EXPECT_FALSE(PlayerData::DailyQuest());
  EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "ShellTask"));
}

}  // namespace
