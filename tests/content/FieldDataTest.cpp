/*
 * Checks the rules that a field record must meet before it is accepted as game content. One test
 * passes the authored Meadow record through AcceptField and expects neither problems nor logged
 * errors. The other takes a table of single faults, spoils a newly read record with each in turn
 * and expects one logged error that names both field and fault. As everything but the fault comes
 * from the record that passes, a refusal can be traced to that one change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ContentJson.h"
#include "content/ContentLibrary.h"
#include "content/FieldData.h"
#include "tests/support/LogRecorder.h"

namespace {

using Game::Zintar::Content::AcceptField;
using Game::Zintar::Content::FieldData;
using Game::Zintar::Content::GoalData;
using Game::Zintar::Content::ReadContentRecord;

// Reads the record again at each call and returns it by value, so a fault applied to one result
// can't leak into the next.
FieldData Meadow() { return *ReadContentRecord<FieldData>("fields/Meadow.json"); }

// One row of the fault table: apply spoils a good record in place, message is a fragment that the
// error must contain, and what only labels a failed expectation.
struct Fault {
  const char* what;
  std::function<void(FieldData&)> apply;
  const char* message;
};

TEST(FieldDataTest, AnAuthoredFieldPassesItsCheck) {
  testing_support::LogRecorder recorder;
  const auto accepted = AcceptField("fields/Meadow.json", Meadow(), GoalData(), nullptr);
  EXPECT_TRUE(accepted.Accepted());
  EXPECT_TRUE(accepted.Problems.empty());
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST(FieldDataTest, AFaultyFieldIsRefusedWithAnErrorNamingTheFieldAndTheFault) {
  const std::vector<Fault> faults = {
      {"last stage plain", [](FieldData& f) { f.Stages.back().Final = false; },
       "its last stage 'FinalStage' is not a final stage"},
      {"final stage early", [](FieldData& f) { f.Stages.front().Final = true; },
       "its stage 'Stage1' is a final stage but not the last"},
      {"no stages", [](FieldData& f) { f.Stages.clear(); }, "it has no shooting stages"},
      {"empty snap targets", [](FieldData& f) { f.GoalTargets.clear(); }, "its list of snap targets is empty"},
      {"empty post aims", [](FieldData& f) { f.BotTargets.Post.clear(); }, "its list of post aim points is empty"},
      {"empty wide aims", [](FieldData& f) { f.BotTargets.Out.clear(); }, "its list of wide aim points is empty"},
      {"empty in-goal aims", [](FieldData& f) { f.BotTargets.InGoal.clear(); },
       "its list of in-goal aim points is empty"},
      {"placement too close",
       [](FieldData& f) {
         // The offset is 0.05 m along both x and z, about 0.071 m in all, which falls inside the
         // 0.1 m limit quoted in the message.
         f.Stages[2].Placements[0].Spot.Position.value =
             f.Stages[1].Placements[0].Spot.Position.value + engine::Vector3(0.05f, 0.0f, 0.05f);
       },
       "placement 0 of stage 'Stage2' is within 0.1 m of its place in stage 'Stage3'"},
      {"placement missing", [](FieldData& f) { f.Stages[3].Placements.pop_back(); },
       "its stage 'Stage4' has 2 placements for 3 shooters"},
      {"two shooters", [](FieldData& f) { f.Shooters.pop_back(); }, "it has 2 shooters instead of 3"},
      {"human out of range", [](FieldData& f) { f.PlayerPlacementIndex = 3; },
       "its human placement index 3 names no shooter"},
      {"first aim off the plane", [](FieldData& f) { f.BotTargets.InGoal.front().value.z = 58.0f; },
       "its first in-goal aim point is not on the goal plane z = 60"},
      {"aim over the bar", [](FieldData& f) { f.BotTargets.InGoal.back().value.y = -1.0f; },
       "lies outside the goal mouth"},
      {"no kick-off time", [](FieldData& f) { f.KickOff.PreparationTime = 0.0f; }, "its kick-off time is not positive"},
      {"no id", [](FieldData& f) { f.Id.clear(); }, "it has no id"},
  };
  for (const Fault& fault : faults) {
    // The recorder starts anew for each fault and before the record is read, so the count below
    // covers reading as well as checking.
    testing_support::LogRecorder recorder;
    FieldData field = Meadow();
    fault.apply(field);
    const auto refused = AcceptField("fields/Meadow.json", field, GoalData(), nullptr);
    EXPECT_FALSE(refused.Accepted()) << fault.what;
    const std::vector<std::string> errors = recorder.Messages(engine::LogType::Error);
    // Exactly one error also means that a fault brings no follow-on reports: a record without
    // stages must not complain about its last stage too. This is an ASSERT because front() below
    // needs an element, so a wrong count ends the whole loop.
    ASSERT_EQ(errors.size(), 1u) << fault.what;
    EXPECT_NE(errors.front().find("The field 'Meadow'"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("is refused: "), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(fault.message), std::string::npos) << fault.what << ": " << errors.front();
  }
}

}  // namespace
