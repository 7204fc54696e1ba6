#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "content/BallTemplate.h"

namespace engine {
struct AnimatorController;
}
namespace Game::Scripts::Controllers {
struct CustomizationItemCollection;
class CustomizationController;
struct IdentifiedTemplate;
}  // namespace Game::Scripts::Controllers

namespace Game::Zintar::Content {

/// The cosmetic catalogues as authored: item records in file order with the templates they point at.
struct Catalogue {
  /// Shooter bodies; body 0 is always there.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Bodies;
  /// Jerseys, each worn on a body of the body catalogue.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Uniforms;
  /// Hats.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Hats;
  /// Balls.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Balls;
  /// Stadiums, each standing for a field of the field list.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Stadiums;
  /// Environments; nothing wears or owns them yet.
  std::shared_ptr<const ::Game::Scripts::Controllers::CustomizationItemCollection> Environments;
  /// The trail and effects every ball refers to; they live as long as the catalogue.
  BallParts SharedBallParts;

  /// Hands the catalogues to the scene's customization controller.
  void Install(::Game::Scripts::Controllers::CustomizationController& controller) const;
};

/// Reads the catalogue file of the content folder: {"bodies", "uniforms", "hats", "balls", "stadiums",
/// "environments"}, arrays of items with "id", "name", "description", "setPieceOf", "premium", "level", "cost",
/// "requirement" and "tier", plus per kind: bodies "height" and "skin"; jerseys "body" (a body id), "mainColor",
/// "altColor" and an optional set "effect" colour; hats "color"; balls "color" and "speed"; stadiums "field" (the id
/// of one of fields). Bodies are built with the shooter controller. None, with an error naming the file, when the
/// file does not read or lacks body 0 or a jersey, hat or ball; a jersey naming an unknown body is logged and worn
/// on body 0; a stadium naming an unknown field is logged and has no field template. Stadiums and environments may
/// be missing.
std::optional<Catalogue> LoadCatalogue(const std::filesystem::path& relativePath,
                                       std::shared_ptr<const engine::AnimatorController> shooterController,
                                       const std::vector<::Game::Scripts::Controllers::IdentifiedTemplate>& fields);

}  // namespace Game::Zintar::Content
