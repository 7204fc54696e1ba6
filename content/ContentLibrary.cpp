/*
 * Loads the content once, in dependency order, and gives it to the controllers. The animator
 * controllers and the goal come first because the fields are checked and built with them; the
 * accepted fields then feed the catalogue, and the catalogue feeds the VIP packs and the loot
 * table. Refused fields stay in the list with their problems but without a template, which is how
 * the rest of the code tells them apart.
 */
#include "content/ContentLibrary.h"

#include <algorithm>
#include <utility>

#include "content/AnimatorContent.h"
#include "content/ContentJson.h"
#include "content/FieldTemplate.h"
#include "content/LootTableContent.h"
#include "content/ObstacleContent.h"
#include "content/VipPackContent.h"
#include "economy/CustomizationController.h"
#include "economy/LootData.h"
#include "economy/VipItems.h"

namespace Game::Zintar::Content {
namespace {

struct FieldList {
  std::vector<std::string> Fields;
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("fields", &FieldList::Fields)}; }
};

}  // namespace

LoadedField AcceptField(std::string file, FieldData data, const GoalData& goal,
                        std::shared_ptr<const engine::AnimatorController> keeperController) {
  LoadedField field{std::move(file), std::move(data), {}, nullptr};
  // Works on field.Data, since data has been moved from by now.
  field.Problems = CheckField(field.Data, goal);
  if (field.Problems.empty()) {
    field.Prefab = MakeFieldTemplate(field.Data, goal, std::move(keeperController));
    return field;
  }
  std::string message =
      "The field '" + field.Data.Name + "' (id " + field.Data.Id + ", " + field.File + ") is refused: ";
  // Joins the problems with semicolons, so two of them read "first; second" before the closing
  // full stop.
  for (size_t i = 0; i < field.Problems.size(); ++i) message += (i == 0 ? "" : "; ") + field.Problems[i];
  engine::Log::Error(message + ".");
  return field;
}

const ContentLibrary& ContentLibrary::Instance() {
  // A function-local static is constructed on the first call and only once, even if threads race
  // for it.
  static const ContentLibrary library;
  return library;
}

ContentLibrary::ContentLibrary()
    : shooterController_(LoadAnimatorController("animators/Shooter.json")),
      keeperController_(LoadAnimatorController("animators/GoalKeeper.json")) {
  // If the goal does not read, goal_ keeps its default values and the fields are checked against
  // those.
  if (std::optional<GoalData> goal = ReadContentRecord<GoalData>("Goal.json")) goal_ = *goal;
  if (std::optional<FieldList> list = ReadContentRecord<FieldList>("fields/FieldList.json")) {
    for (const std::string& name : list->Fields) {
      const std::string file = "fields/" + name;
      std::optional<FieldData> data = ReadContentRecord<FieldData>(file);
      // An unreadable file leaves no entry at all, so it does not show up in AllFields.
      if (!data) continue;
      // Only accepted fields claim an id. If the first file with an id is refused, a second one
      // with the same id can still be accepted, and a third is then a duplicate.
      const bool duplicate = std::any_of(fields_.begin(), fields_.end(), [&](const LoadedField& other) {
        return other.Accepted() && other.Data.Id == data->Id;
      });
      if (duplicate) {
        engine::Log::Error("The field '" + data->Name + "' (" + file + ") is refused: its id " + data->Id +
                           " is already another field's.");
        fields_.push_back({file, std::move(*data), {"its id is already another field's"}, nullptr});
        continue;
      }
      fields_.push_back(AcceptField(file, std::move(*data), goal_, keeperController_));
    }
  }
  if (auto obstacles = LoadObstacles("obstacles/Obstacles.json")) obstacles_ = std::move(*obstacles);
  // After the fields, which the stadiums stand for.
  catalogue_ = LoadCatalogue("catalogue/Catalogue.json", shooterController_, Fields());
  // Both loaders below need a catalogue to refer to, so without one their pointers stay null.
  if (catalogue_) vipItems_ = LoadVipItems("catalogue/VipPacks.json", *catalogue_);
  if (catalogue_) lootData_ = LoadLootData("catalogue/LootTable.json", *catalogue_);
}

std::vector<::Game::Scripts::Controllers::IdentifiedTemplate> ContentLibrary::Fields() const {
  std::vector<::Game::Scripts::Controllers::IdentifiedTemplate> accepted;
  for (const LoadedField& field : fields_)
    if (field.Accepted()) accepted.push_back({field.Data.Id, field.Prefab});
  return accepted;
}

void ContentLibrary::Install(::Game::Scripts::Controllers::CustomizationController& customization,
                             ::Game::Scripts::Controllers::SceneController& scene) const {
  // Without a catalogue the customization controller is left untouched, whereas the scene's lists
  // are replaced even by empty ones.
  if (const Catalogue* catalogue = GetCatalogue()) catalogue->Install(customization);
  scene.Fields = Fields();
  scene.Obstacles = obstacles_;
}

}  // namespace Game::Zintar::Content
