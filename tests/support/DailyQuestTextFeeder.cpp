/*
 * Checks the daily quest reader on any input by reading, writing and reading again. Refused bytes
 * pass as long as the reader gave an error, and accepted bytes must pass every later check.
 */
#include "tests/support/DailyQuestTextFeeder.h"

#include <optional>
#include <string>

#include "economy/DailyQuestJson.h"
#include "economy/TaskBase.h"
#include "engine/json/JsonText.h"

namespace testing_support {

bool DailyQuestTextFeeder::Feed(std::string_view bytes) {
  namespace DailyQuestJson = Game::Scripts::Models::DailyQuestJson;
  std::string error;
  const std::optional<Game::Scripts::Models::DailyQuest> set = DailyQuestJson::Read(bytes, error);
  if (!set) return !error.empty();
  // A separate parse confirms that what the reader accepted is a JSON object.
  const engine::json::ParseResult parsed = engine::json::Parse(bytes);
  if (!parsed || !parsed.value->IsObject()) return false;
  for (const auto& quest : set->Quests) {
    if (!quest || !quest->Task) return false;
    const std::string name = quest->Task->ClassName();
    if (name != "PlayMatchTask" && name != "ScoreGoalTask" && name != "GenericTask") return false;
  }
  const std::string written = DailyQuestJson::Write(*set);
  const std::optional<Game::Scripts::Models::DailyQuest> again = DailyQuestJson::Read(written, error);
  // Comparing the two written texts covers each field the writer puts out, without listing the
  // fields here.
  return again && again->Quests.size() == set->Quests.size() && DailyQuestJson::Write(*again) == written;
}

}  // namespace testing_support
