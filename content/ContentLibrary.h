#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueContent.h"
#include "content/FieldData.h"
#include "flow/SceneController.h"

namespace engine {
class Template;
struct AnimatorController;
}  // namespace engine
namespace Game::Scripts::Models {
class LootData;
class VipItems;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Controllers {
class CustomizationController;
}

namespace Game::Zintar::Content {

/// A field file as loaded: its data, what is wrong with it and, when nothing is, its template.
struct LoadedField {
  /// The file under the content folder.
  std::string File;
  FieldData Data;
  /// Empty for a field that can be played.
  std::vector<std::string> Problems;
  /// The field's template; null for a refused field.
  std::shared_ptr<const engine::Template> Prefab;

  /// Whether the field passed its check.
  bool Accepted() const { return Prefab != nullptr; }
};

/// Checks a field and makes its template when it passes; a refused field gets one error line naming it, its id and
/// every problem. file names where the data came from.
LoadedField AcceptField(std::string file, FieldData data, const GoalData& goal,
                        std::shared_ptr<const engine::AnimatorController> keeperController);

/// The game's authored content, read once from the content folder: the animator controllers of the shooter and
/// the keeper, the cosmetic catalogues with the VIP packs and the loot table, the goal, the fields (in the order of fields/Fields.json) and the
/// obstacles. It lives for the whole run, as the object pool is keyed by its templates. What does not read is
/// logged and left out.
class ContentLibrary {
 public:
  /// The content, read on first use.
  static const ContentLibrary& Instance();

  /// The shooter's animator controller, or null when its file does not read.
  const std::shared_ptr<const engine::AnimatorController>& ShooterController() const { return shooterController_; }
  /// The goalkeeper's animator controller, or null when its file does not read.
  const std::shared_ptr<const engine::AnimatorController>& KeeperController() const { return keeperController_; }
  /// The catalogues, or null when the catalogue does not read.
  const Catalogue* GetCatalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }
  /// The VIP packs, or null when they or the catalogue do not read.
  const std::shared_ptr<const ::Game::Scripts::Models::VipItems>& VipPacks() const { return vipItems_; }
  /// The lootbox table, or null when it or the catalogue do not read.
  const std::shared_ptr<const ::Game::Scripts::Models::LootData>& LootTable() const { return lootData_; }
  /// The goal every field shares.
  const GoalData& Goal() const { return goal_; }
  /// Every field file listed, accepted or refused, in list order.
  const std::vector<LoadedField>& AllFields() const { return fields_; }
  /// The accepted fields with their ids, in list order.
  std::vector<::Game::Scripts::Controllers::IdentifiedTemplate> Fields() const;
  /// The obstacles with their ids.
  const std::vector<::Game::Scripts::Controllers::IdentifiedTemplate>& Obstacles() const { return obstacles_; }

  /// Gives the catalogues to the customization controller and the fields and obstacles to the scene controller.
  void Install(::Game::Scripts::Controllers::CustomizationController& customization,
               ::Game::Scripts::Controllers::SceneController& scene) const;

 private:
  ContentLibrary();

  std::shared_ptr<const engine::AnimatorController> shooterController_;
  std::shared_ptr<const engine::AnimatorController> keeperController_;
  std::optional<Catalogue> catalogue_;
  std::shared_ptr<const ::Game::Scripts::Models::VipItems> vipItems_;
  std::shared_ptr<const ::Game::Scripts::Models::LootData> lootData_;
  GoalData goal_;
  std::vector<LoadedField> fields_;
  std::vector<::Game::Scripts::Controllers::IdentifiedTemplate> obstacles_;
};

}  // namespace Game::Zintar::Content
