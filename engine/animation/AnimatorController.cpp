/*
 * Builds an AnimatorController from JSON text, keeping defaults wherever the text is silent or
 * wrong. FromJson parses the text, wraps the root object in a Reader and walks down through nested
 * ForEach calls, each handing its callback a Reader for one array item. The callbacks fill a
 * default-constructed struct and move it into its parent, so array order carries over to the
 * vectors. Names of states and parameters stay plain strings here and are not checked against each
 * other. Readers refer to the parsed tree without owning it, so the parse result has to outlive
 * them.
 */
#include "engine/animation/AnimatorController.h"

#include <array>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace engine {
namespace {

using json::Value;

// Reads members of one JSON object, naming the path in every warning ("states[2].length").
class Reader {
 public:
  Reader(const Value& value, std::string path) : value_(value), path_(std::move(path)) {}

  // The Read overloads write to out only on success, so the value the caller put there beforehand
  // serves as the default.
  void Read(std::string_view key, std::string& out) const {
    if (const Value* member = Member(key)) {
      if (const std::string* text = member->TryGetString()) out = *text;
      else Warn(key, "a string");
    }
  }
  void Read(std::string_view key, float& out) const {
    if (const Value* member = Member(key)) {
      if (auto number = member->TryGetDouble()) out = static_cast<float>(*number);
      else Warn(key, "a number");
    }
  }
  void Read(std::string_view key, int& out) const {
    if (const Value* member = Member(key)) {
      // The range is tested before narrowing: 3000000000 fits an int64 but not an int, so it is
      // reported and the default stays.
      if (auto number = member->TryGetInt64(); number && *number >= INT32_MIN && *number <= INT32_MAX)
        out = static_cast<int>(*number);
      else Warn(key, "an integer");
    }
  }
  void Read(std::string_view key, bool& out) const {
    if (const Value* member = Member(key)) {
      if (auto flag = member->TryGetBool()) out = *flag;
      else Warn(key, "true or false");
    }
  }
  void Read(std::string_view key, Vector3& out) const {
    if (const Value* member = Member(key)) {
      const json::Array* items = member->TryGetArray();
      // All three items are checked before out is touched, so a bad array never leaves a
      // half-written vector.
      if (items == nullptr || items->size() != 3 || !(*items)[0].IsNumber() || !(*items)[1].IsNumber() ||
          !(*items)[2].IsNumber()) {
        Warn(key, "an array of three numbers");
        return;
      }
      out = Vector3(static_cast<float>((*items)[0].AsDouble()), static_cast<float>((*items)[1].AsDouble()),
                    static_cast<float>((*items)[2].AsDouble()));
    }
  }
  // The index of the matching name is cast straight to the enum, so names must list the
  // enumerators in declaration order, starting at 0. Matching is exact, including case.
  template <class Enum, size_t N>
  void ReadName(std::string_view key, const std::array<std::string_view, N>& names, Enum& out) const {
    std::string text;
    if (Member(key) == nullptr) return;
    Read(key, text);
    for (size_t i = 0; i < N; ++i)
      if (names[i] == text) {
        out = static_cast<Enum>(i);
        return;
      }
    Warn(key, "one of the known names");
  }
  /// Calls read(itemReader) for each object of the array member.
  template <class Call>
  void ForEach(std::string_view key, Call read) const {
    const Value* member = Member(key);
    if (member == nullptr) return;
    const json::Array* items = member->TryGetArray();
    if (items == nullptr) {
      Warn(key, "an array");
      return;
    }
    for (size_t i = 0; i < items->size(); ++i) {
      // Paths grow by nesting: inside "states[2]", the first item of "transitions" becomes
      // "states[2].transitions[0]".
      std::string path = path_;
      if (!path.empty()) path += '.';
      path += key;
      path += '[';
      path += std::to_string(i);
      path += ']';
      if (!(*items)[i].IsObject()) {
        Log::Error("Animator controller: " + path + " is not an object; it is skipped.");
        // Skipping shifts later items: in [{}, 5, {}] the last one is named [2] in warnings but
        // lands at index 1 of the vector.
        continue;
      }
      read(Reader((*items)[i], std::move(path)));
    }
  }

 private:
  // A JSON null counts as absent, so it keeps the default without a warning.
  const Value* Member(std::string_view key) const {
    const Value* member = value_.Find(key);
    return member != nullptr && !member->IsNull() ? member : nullptr;
  }
  void Warn(std::string_view key, std::string_view expected) const {
    std::string where = path_;
    if (!where.empty()) where += '.';
    where += key;
    Log::Error("Animator controller: " + where + " should be " + std::string(expected) + "; the default is kept.");
  }

  const Value& value_;
  std::string path_;
};

// Both tables are indexed by enum value: "Trigger" at 3 is AnimatorParameterType::Trigger.
// Reordering either enum means reordering its table.
constexpr std::array<std::string_view, 4> kParameterTypes = {"Float", "Int", "Bool", "Trigger"};
constexpr std::array<std::string_view, 6> kConditionModes = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

AnimatorTransition ReadTransition(const Reader& reader) {
  AnimatorTransition transition;
  reader.Read("destination", transition.destination);
  reader.ForEach("conditions", [&](const Reader& item) {
    AnimatorCondition condition;
    item.Read("parameter", condition.parameter);
    item.ReadName("mode", kConditionModes, condition.mode);
    item.Read("threshold", condition.threshold);
    transition.conditions.push_back(std::move(condition));
  });
  reader.Read("hasExitTime", transition.hasExitTime);
  reader.Read("exitTime", transition.exitTime);
  reader.Read("duration", transition.duration);
  reader.Read("canTransitionToSelf", transition.canTransitionToSelf);
  return transition;
}

}  // namespace

// The first match wins when names repeat. The pointer goes into the states vector, so adding or
// removing states can invalidate it.
AnimatorState* AnimatorController::FindState(std::string_view stateName) {
  for (AnimatorState& state : states)
    if (state.name == stateName) return &state;
  return nullptr;
}

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view text) {
  json::ParseResult parsed = json::Parse(text);
  if (!parsed || !parsed.value->IsObject()) {
    Log::Error("Animator controller: the text is not a JSON object (" +
               (parsed ? std::string("another kind of value") : parsed.error) + "); no controller was read.");
    return std::nullopt;
  }
  // The empty path makes top-level warnings start at the member's name, with no leading dot.
  const Reader root(*parsed.value, "");
  AnimatorController controller;
  root.Read("name", controller.name);
  root.Read("defaultState", controller.defaultState);
  root.ForEach("parameters", [&](const Reader& item) {
    AnimatorParameter parameter;
    item.Read("name", parameter.name);
    // The type has to be read before "default", because it picks the field that receives it: type
    // "Int" with default 3 sets defaultInt and leaves the others alone. Without a type the
    // parameter is a Float.
    item.ReadName("type", kParameterTypes, parameter.type);
    switch (parameter.type) {
      case AnimatorParameterType::Float: item.Read("default", parameter.defaultFloat); break;
      case AnimatorParameterType::Int: item.Read("default", parameter.defaultInt); break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: item.Read("default", parameter.defaultBool); break;
    }
    controller.parameters.push_back(std::move(parameter));
  });
  root.ForEach("states", [&](const Reader& item) {
    AnimatorState state;
    item.Read("name", state.name);
    item.Read("length", state.length);
    item.Read("loop", state.loop);
    item.Read("rootMotionVelocity", state.rootMotionVelocity);
    item.ForEach("events", [&](const Reader& eventItem) {
      AnimationEvent event;
      eventItem.Read("time", event.time);
      eventItem.Read("function", event.function);
      state.events.push_back(std::move(event));
    });
    item.ForEach("transitions", [&](const Reader& transition) { state.transitions.push_back(ReadTransition(transition)); });
    controller.states.push_back(std::move(state));
  });
  root.ForEach("anyStateTransitions",
               [&](const Reader& transition) { controller.anyStateTransitions.push_back(ReadTransition(transition)); });
  // Reached even when single members were rejected; an empty object {} gives a controller with no
  // states or parameters.
  return controller;
}

}  // namespace engine
