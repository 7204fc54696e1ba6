/*
 * Checks the loaded content by building each accepted field and looking at the result, and logs a
 * line for each listed field. Asking for the library triggers the load if nothing has done so
 * before, so load errors come ahead of these lines. Each instance is described while it exists and
 * then destroyed, and the failures are counted into the return value.
 */
#include "content/ContentCheck.h"

#include <string>
#include <vector>

#include "content/ContentLibrary.h"
#include "economy/CustomizationController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/helpers/UniqueId.h"

namespace Game::Zintar::Content {
namespace {

/// What a built field instance holds, or why it is not a playable field.
std::string Describe(engine::GameObject& instance, const FieldData& data, bool& ok) {
  auto* field = instance.GetComponent<::Game::Scripts::Behaviours::Field::GameFieldBehaviour>();
  auto* id = instance.GetComponent<Scripts::Behaviours::UniqueId>();
  // Stays false through the early returns below, so the returned text is then a reason for failure
  // and not a summary.
  ok = false;
  if (field == nullptr || id == nullptr) return "its template has no field component or no id";
  const auto stages = field->Stages();
  // The empty test must come first, because back() on an empty vector is undefined.
  if (stages.empty() || dynamic_cast<Scripts::Behaviours::FinalStageBehaviour*>(stages.back()) == nullptr)
    return "its built stages do not end in a final stage";
  if (id->Id() != data.Id) return "its built id " + id->Id() + " differs from its data";
  ok = true;
  // The stage count includes the final stage, and the player counts as a shooter if there is one:
  // three bots and a player give 4.
  return std::to_string(stages.size()) + " shooting stages ending in a final stage, " +
         std::to_string(field->BotPlayers().size() + (field->Player() != nullptr ? 1 : 0)) + " shooters";
}

}  // namespace

int CheckContent() {
  const ContentLibrary& library = ContentLibrary::Instance();
  int failed = 0;
  for (const LoadedField& field : library.AllFields()) {
    const std::string name = "Content: field '" + field.Data.Name + "' (id " + field.Data.Id + ", " + field.File + ")";
    // A refused field has a null Prefab, so it must not reach Instantiate.
    if (!field.Accepted()) {
      engine::Log::Error(name + " is refused.");
      ++failed;
      continue;
    }
    engine::GameObject* instance = field.Prefab->Instantiate();
    bool ok = false;
    const std::string description = Describe(*instance, field.Data, ok);
    // The description is already a string of its own, so nothing below touches the instance.
    engine::Object::Destroy(instance);
    if (ok) {
      engine::Log::Info(name + " loads: " + description + ".");
    } else {
      engine::Log::Error(name + " does not load: " + description + ".");
      ++failed;
    }
  }
  // Counts listed fields, refused ones included, and adds one to the result on top of the failures
  // above.
  if (library.AllFields().size() < 2) {
    engine::Log::Error("Content: the field list holds fewer than two fields; a world change would have no other.");
    ++failed;
  }
  if (const Catalogue* catalogue = library.GetCatalogue()) {
    engine::Log::Info("Content: catalogue of " + std::to_string(catalogue->Bodies->Items.size()) + " bodies, " +
                      std::to_string(catalogue->Uniforms->Items.size()) + " jerseys, " +
                      std::to_string(catalogue->Hats->Items.size()) + " hats, " +
                      std::to_string(catalogue->Balls->Items.size()) + " balls, " +
                      std::to_string(catalogue->Stadiums->Items.size()) + " stadiums and " +
                      std::to_string(catalogue->Environments->Items.size()) + " environments; " +
                      std::to_string(library.Obstacles().size()) + " obstacles.");
  } else {
    // Logged only; the returned count is left as it is.
    engine::Log::Error("Content: the catalogue does not load.");
  }
  return failed;
}

}  // namespace Game::Zintar::Content
