/*
 * Turns a daily quest set into JSON text and back. Write nests each quest and its task as objects,
 * and Read walks the same shape, choosing the task class by its "$type" text from a fixed table.
 * One error string is shared by every reader during a Read: the first failure fills it, later
 * member reads then do nothing, and the whole set is refused. Counts and display values are
 * written but not read back.
 */
#include "economy/DailyQuestJson.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "economy/TaskBase.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace Game::Scripts::Models::DailyQuestJson {
namespace {

using engine::json::Array;
using engine::json::Object;
using engine::json::Value;
using Quests::Tasks::GenericTask;
using Quests::Tasks::PlayMatchTask;
using Quests::Tasks::QuestDifficulty;
using Quests::Tasks::ScoreGoalTask;
using Quests::Tasks::TaskBase;
using Quests::Tasks::TaskType;

constexpr std::string_view kNamespace = "Game.Scripts.Quests.Tasks.";

// A task whose ClassName is "PlayMatchTask" gives "Game.Scripts.Quests.Tasks.PlayMatchTask, "
// followed by kModuleName. FindTaskClass takes this form apart again, so the two must change
// together.
std::string TypeName(const TaskBase& task) {
  std::string name(kNamespace);
  name += task.ClassName();
  name += ", ";
  name += kModuleName;
  return name;
}

/// Reads the members of one JSON object; the first member that is present but does not fit sets the error.
/// Missing members keep the field's value, as a save written by an older build may lack them.
class MemberReader {
 public:
  // Keeps references to the object and the error, so both must outlive the reader. Nested readers
  // share one error, and a text already in it makes this reader skip everything.
  MemberReader(const Object& object, std::string what, std::string& error)
      : object_(object), what_(std::move(what)), error_(error) {}

  bool Ok() const { return error_.empty(); }

  void Bool(std::string_view key, bool& out) {
    const Value* value = Present(key);
    if (value == nullptr) return;
    if (auto flag = value->TryGetBool()) {
      out = *flag;
    } else {
      Fail(key, "true or false");
    }
  }

  void String(std::string_view key, std::string& out) {
    const Value* value = Present(key);
    if (value == nullptr) return;
    if (const std::string* text = value->TryGetString()) {
      out = *text;
    } else {
      Fail(key, "a string");
    }
  }

  /// An integer from min to max.
  template <class T>
  void Integer(std::string_view key, T& out, int64_t min, int64_t max) {
    const Value* value = Present(key);
    if (value == nullptr) return;
    const std::optional<int64_t> number = value->TryGetInt64();
    // The range is tested on the 64-bit number before the cast, so a Type of 300 is refused rather
    // than cut down to fit a narrower field.
    if (!number || *number < min || *number > max) {
      Fail(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
      return;
    }
    out = static_cast<T>(*number);
  }

  void Uint32(std::string_view key, uint32_t& out) { Integer(key, out, 0, std::numeric_limits<uint32_t>::max()); }

  /// The member's value when it is present and not yet failed; null when missing, null or after an error.
  const Value* Present(std::string_view key) const {
    // This check is what turns all reads after a failure into no-ops.
    if (!Ok()) return nullptr;
    const Value* value = object_.Find(key);
    // An explicit null counts as missing, so the field keeps its value.
    return value != nullptr && !value->IsNull() ? value : nullptr;
  }

  void Fail(std::string_view key, const std::string& expected) {
    // Keeps the first failure, which a later one would otherwise overwrite.
    if (!Ok()) return;
    error_ = what_ + " member \"" + std::string(key) + "\" is not " + expected;
  }

 private:
  const Object& object_;
  std::string what_;
  std::string& error_;
};

/// The base members every task class shares.
void ReadBase(MemberReader& members, TaskBase& task, bool typeIsOwn) {
  // True just for GenericTask, whose type is data rather than fixed by its class.
  if (typeIsOwn) {
    members.Integer("Type", task.Type, 0, 255);
  } else {
    // A class of its own fixes its type; the stored number is only checked.
    TaskType ignored = task.Type;
    members.Integer("Type", ignored, 0, 255);
  }
  members.Uint32("TargetValue", task.TargetValue);
  members.Integer("TaskCategory", task.TaskCategory, 0, 255);
  members.Integer("Difficulty", task.Difficulty, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max());
}

std::shared_ptr<TaskBase> ReadGenericTask(MemberReader& members) {
  // These arguments are the defaults for members the save lacks: without "Difficulty", for
  // example, the task stays Easy.
  auto task = std::make_shared<GenericTask>(TaskType::KnockDown, 0, 0, QuestDifficulty::Easy);
  ReadBase(members, *task, true);
  return task;
}

std::shared_ptr<TaskBase> ReadPlayMatchTask(MemberReader& members) {
  auto task = std::make_shared<PlayMatchTask>(0, 0, QuestDifficulty::Easy, false, false);
  members.Bool("RequireWin", task->RequireWin);
  members.Bool("RequireStreak", task->RequireStreak);
  // Passing false keeps the type the constructor set, whatever number the save holds.
  ReadBase(members, *task, false);
  return task;
}

std::shared_ptr<TaskBase> ReadScoreGoalTask(MemberReader& members) {
  auto task = std::make_shared<ScoreGoalTask>(0, 0, QuestDifficulty::Easy, false);
  members.Bool("RequireSlideShot", task->RequireSlideShot);
  ReadBase(members, *task, false);
  return task;
}

/// The only classes a saved task may name; anything else in "$type" refuses the whole set.
struct TaskClass {
  std::string_view name;
  std::shared_ptr<TaskBase> (*read)(MemberReader&);
};
// A new task class needs a row here to be readable, and a branch in WriteTask if it has members of
// its own.
constexpr std::array<TaskClass, 3> kTaskClasses{{
    {"PlayMatchTask", &ReadPlayMatchTask},
    {"ScoreGoalTask", &ReadScoreGoalTask},
    {"GenericTask", &ReadGenericTask},
}};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// The task class a "$type" text names: "Game.Scripts.Quests.Tasks.<class>, <module>".
const TaskClass* FindTaskClass(std::string_view typeName) {
  // Splits at the first comma, so everything after it, further commas included, must equal the
  // module name once trimmed.
  const size_t comma = typeName.find(',');
  if (comma == std::string_view::npos) return nullptr;
  const std::string_view fullName = Trim(typeName.substr(0, comma));
  if (Trim(typeName.substr(comma + 1)) != kModuleName) return nullptr;
  if (!fullName.starts_with(kNamespace)) return nullptr;
  const std::string_view className = fullName.substr(kNamespace.size());
  for (const TaskClass& taskClass : kTaskClasses)
    if (taskClass.name == className) return &taskClass;
  return nullptr;
}

// The text in what prefixes each message, so a bad target in the third quest reads: quest 2 task
// member "TargetValue" is not an integer from 0 to 4294967295.
std::shared_ptr<TaskBase> ReadTask(const Value& value, const std::string& what, std::string& error) {
  const Object* object = value.TryGetObject();
  if (object == nullptr) {
    error = what + " is not an object";
    return nullptr;
  }
  // Looked up directly rather than through a MemberReader, because a missing "$type" is an error
  // here, not a reason to keep a default.
  const Value* type = object->Find("$type");
  if (type == nullptr || !type->IsString()) {
    error = what + " has no \"$type\" string";
    return nullptr;
  }
  const TaskClass* taskClass = FindTaskClass(type->AsString());
  if (taskClass == nullptr) {
    error = what + " names the class \"" + type->AsString() + "\", which is not a quest task";
    return nullptr;
  }
  MemberReader members(*object, what, error);
  std::shared_ptr<TaskBase> task = taskClass->read(members);
  // The read functions return a task even when a member failed, so the error decides whether it is
  // handed on.
  return members.Ok() ? task : nullptr;
}

std::shared_ptr<QuestProgress> ReadQuest(const Value& value, const std::string& what, std::string& error) {
  const Object* object = value.TryGetObject();
  if (object == nullptr) {
    error = what + " is not an object";
    return nullptr;
  }
  auto quest = std::make_shared<QuestProgress>();
  MemberReader members(*object, what, error);
  members.String("Id", quest->Id);
  if (const Value* expiresOn = members.Present("ExpiresOn")) {
    // The string test comes first, so AsString is called on text alone.
    if (!expiresOn->IsString() || !engine::DateTime::TryParse(expiresOn->AsString(), quest->ExpiresOn))
      members.Fail("ExpiresOn", "a date and time");
  }
  members.Bool("IsClaimed", quest->IsClaimed);
  members.Uint32("Reward", quest->Reward);
  members.Uint32("Progress", quest->Progress);
  // Must come before the task lookup: after a failure Present returns null, and "has no task"
  // would replace the real error.
  if (!members.Ok()) return nullptr;
  const Value* task = members.Present("Task");
  if (task == nullptr) {
    error = what + " has no task";
    return nullptr;
  }
  quest->Task = ReadTask(*task, what + " task", error);
  return quest->Task ? quest : nullptr;
}

Value WriteTask(const TaskBase& task) {
  Object object;
  object.Set("$type", TypeName(task));
  // A GenericTask matches neither cast and gets just the shared members below.
  if (const auto* playMatch = dynamic_cast<const PlayMatchTask*>(&task)) {
    object.Set("RequireWin", playMatch->RequireWin);
    object.Set("RequireStreak", playMatch->RequireStreak);
  } else if (const auto* scoreGoal = dynamic_cast<const ScoreGoalTask*>(&task)) {
    object.Set("RequireSlideShot", scoreGoal->RequireSlideShot);
  }
  object.Set("Type", static_cast<int>(task.Type));
  object.Set("TargetValue", task.TargetValue);
  object.Set("TaskCategory", static_cast<int>(task.TaskCategory));
  object.Set("Difficulty", static_cast<int>(task.Difficulty));
  return Value(std::move(object));
}

Value WriteQuest(const QuestProgress& quest) {
  Object object;
  object.Set("Id", quest.Id);
  // Converted to UTC first because the pattern ends in a literal Z. Fractions of a second are
  // dropped.
  object.Set("ExpiresOn", quest.ExpiresOn.ToUniversalTime().ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'"));
  object.Set("IsClaimed", quest.IsClaimed);
  object.Set("Reward", quest.Reward);
  object.Set("Task", quest.Task ? WriteTask(*quest.Task) : Value());
  object.Set("Progress", quest.Progress);
  // Computed from the quest at writing time; ReadQuest ignores both display values.
  object.Set("DisplayProgress", quest.DisplayProgress());
  object.Set("DisplayTarget", quest.DisplayTarget());
  return Value(std::move(object));
}

}  // namespace

std::string Write(const DailyQuest& dailyQuest) {
  Array quests;
  // Empty entries are left out, so positions in the saved array can differ from those in Quests.
  for (const auto& quest : dailyQuest.Quests)
    if (quest) quests.push_back(WriteQuest(*quest));
  Object object;
  object.Set("Quests", std::move(quests));
  // The set's expiry is stored as an object with an integer "value", unlike a quest's, which is a
  // date text.
  object.Set("ExpiresOn", Helpers::ToJsonValue(dailyQuest.ExpiresOn));
  object.Set("IsClaimed", dailyQuest.IsClaimed);
  object.Set("CompletedQuestCount", dailyQuest.CompletedQuestCount());
  object.Set("UnclaimedRewardCount", dailyQuest.UnclaimedRewardCount());
  return engine::json::Dump(Value(std::move(object)));
}

std::optional<DailyQuest> Read(std::string_view text, std::string& error) {
  // A message left from an earlier call would make every MemberReader below skip its members.
  error.clear();
  engine::json::ParseResult parsed = engine::json::Parse(text);
  if (!parsed) {
    error = "not JSON: " + parsed.error;
    return std::nullopt;
  }
  // Points into parsed, which must therefore stay alive until reading ends.
  const Object* object = parsed.value->TryGetObject();
  if (object == nullptr) {
    error = "not an object";
    return std::nullopt;
  }
  DailyQuest dailyQuest;
  MemberReader members(*object, "the set", error);
  members.Bool("IsClaimed", dailyQuest.IsClaimed);
  if (const Value* expiresOn = members.Present("ExpiresOn");
      expiresOn != nullptr && !Helpers::FromJsonValue(*expiresOn, dailyQuest.ExpiresOn))
    members.Fail("ExpiresOn", "an object with an integer \"value\"");
  // A set without "Quests" is accepted with an empty list.
  if (const Value* quests = members.Present("Quests")) {
    const Array* list = quests->TryGetArray();
    if (list == nullptr) members.Fail("Quests", "an array");
    // Ok is tested on each pass because ReadQuest reports through the same error; the first bad
    // quest ends the loop. The list test covers a "Quests" that is not an array.
    for (size_t i = 0; list != nullptr && members.Ok() && i < list->size(); ++i) {
      std::shared_ptr<QuestProgress> quest = ReadQuest((*list)[i], "quest " + std::to_string(i), error);
      if (quest) dailyQuest.Quests.push_back(std::move(quest));
    }
  }
  // Quests read before a failure are dropped with the set, so a caller gets all of it or nothing.
  if (!members.Ok()) return std::nullopt;
  return dailyQuest;
}

}  // namespace Game::Scripts::Models::DailyQuestJson
