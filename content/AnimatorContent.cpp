/*
 * Builds an animator controller from a JSON content file and adds behaviours to its states. The
 * file is read twice over from one parse: the "controller" part goes to the engine's own reader,
 * and the "stateBehaviours" list is mapped onto the small structs here. Each entry then looks up
 * its state and appends factories for its behaviours, and only after that is the controller moved
 * into a shared const object.
 */
#include "content/AnimatorContent.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentJson.h"
#include "engine/animation/AnimatorController.h"
#include "gameplay/players/RootMotionManager.h"
#include "gameplay/players/StateEvents.h"

namespace Game::Zintar::Content {
namespace {

using Scripts::StateMachineBehaviours::RootMotionManager;
using Scripts::StateMachineBehaviours::StateEvents;
using Scripts::StateMachineBehaviours::States;

/// One state's components, as the file lists them.
struct StateBehaviourData {
  std::string State;
  std::optional<std::string> Events;
  // Absent and false differ: false still attaches a RootMotionManager, built with false, while an
  // absent field attaches none.
  std::optional<bool> ApplyRootMotion;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("state", &StateBehaviourData::State),
                      engine::json::Field("stateEvents", &StateBehaviourData::Events),
                      engine::json::Field("applyRootMotion", &StateBehaviourData::ApplyRootMotion)};
  }
};

struct ControllerFile {
  std::vector<StateBehaviourData> StateBehaviours;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("stateBehaviours", &ControllerFile::StateBehaviours)};
  }
};

// Matches the whole name and its case, so "Run" is found and "run" is not. A file has to spell
// SadIdlaKick just as the table does.
std::optional<States> StateNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, States>, 9> kNames{{
      {"Macarena", States::Macarena},
      {"Run", States::Run},
      {"JogBack", States::JogBack},
      {"Celebrate", States::Celebrate},
      {"SadIdleBegin", States::SadIdleBegin},
      {"SadIdlaKick", States::SadIdlaKick},
      {"SadIdleLoop", States::SadIdleLoop},
      {"TurnAround", States::TurnAround},
      {"PenaltyKick", States::PenaltyKick},
  }};
  for (const auto& [text, state] : kNames)
    if (text == name) return state;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> LoadAnimatorController(const std::filesystem::path& relativePath) {
  const std::string fileName = relativePath.string();
  std::optional<std::string> text = ReadContentText(relativePath);
  // Returns without logging here, unlike the failure below.
  if (!text) return nullptr;
  engine::json::ParseResult parsed = engine::json::Parse(*text);
  // Text that does not parse and text without a "controller" both end up as null here, and so
  // share one error message.
  const engine::json::Value* controllerJson = parsed ? parsed.value->Find("controller") : nullptr;
  std::optional<engine::AnimatorController> controller =
      controllerJson != nullptr ? engine::AnimatorController::FromJson(engine::json::Dump(*controllerJson))
                                : std::nullopt;
  if (!controller) {
    engine::Log::Error("The animator controller file " + fileName + " has no readable \"controller\".");
    return nullptr;
  }
  ControllerFile file;
  // parsed holds a value at this point, since a controller can only have come from a successful
  // parse.
  engine::json::FromValue(*parsed.value, file);
  for (const StateBehaviourData& entry : file.StateBehaviours) {
    engine::AnimatorState* state = controller->FindState(entry.State);
    if (state == nullptr) {
      engine::Log::Error("The animator controller file " + fileName + " gives components to the unknown state '" +
                         entry.State + "'.");
      continue;
    }
    if (entry.Events) {
      std::optional<States> reported = StateNamed(*entry.Events);
      if (!reported) {
        engine::Log::Error("The animator controller file " + fileName + " names no shooter state '" + *entry.Events +
                           "'.");
      } else {
        // Stores a factory, not a behaviour, so each call makes a new object. The state name was
        // checked above, so the captured optional is known to hold a value when the factory runs.
        state->behaviours.push_back([reported] { return std::make_unique<StateEvents>(*reported); });
      }
    }
    if (entry.ApplyRootMotion) {
      const bool apply = *entry.ApplyRootMotion;
      state->behaviours.push_back([apply] { return std::make_unique<RootMotionManager>(apply); });
    }
  }
  return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

}  // namespace Game::Zintar::Content
