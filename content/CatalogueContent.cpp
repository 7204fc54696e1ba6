/*
 * Turns the catalogue JSON file into item collections with their templates and materials, and
 * hands them to the customization controller. One generic reader walks the array of a kind, fills
 * the shared members of an item and lets a small function per kind build the rest. The order of
 * the kinds matters: jerseys look up bodies that are already read, and balls are built over shared
 * parts made beforehand. A file that does not parse, or that lacks a required kind, yields no
 * catalogue, while a bad reference inside a jersey or stadium is logged and the item kept.
 */
#include "content/CatalogueContent.h"

#include <string>
#include <utility>
#include <vector>

#include "content/BodyTemplate.h"
#include "content/ContentJson.h"
#include "content/ItemTemplates.h"
#include "content/ShapeBuilder.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "flow/SceneController.h"

namespace Game::Zintar::Content {
namespace {

using ::Game::Scripts::Controllers::CustomizationItemCollection;
namespace Models = ::Game::Scripts::Models;

/// The members every item has.
struct ItemEntry {
  int Id = 0;
  std::string Name;
  std::string Description;
  std::string SetPieceOf;
  bool Premium = false;
  int Level = 0;
  int Cost = 0;
  Models::RequirementType Requirement = Models::RequirementType::Coin;
  Models::ItemTier Tier = Models::ItemTier::Tier0;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &ItemEntry::Id),
                      Field("name", &ItemEntry::Name),
                      Field("description", &ItemEntry::Description),
                      Field("setPieceOf", &ItemEntry::SetPieceOf),
                      Field("premium", &ItemEntry::Premium),
                      Field("level", &ItemEntry::Level),
                      Field("cost", &ItemEntry::Cost),
                      Field("requirement", &ItemEntry::Requirement),
                      Field("tier", &ItemEntry::Tier)};
  }
};

// The members a body adds to the common ones. They are read from the same JSON object as
// ItemEntry, as are those of the other kinds below.
struct BodyEntry {
  float Height = 6.0f;
  Rgba Skin;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("height", &BodyEntry::Height), engine::json::Field("skin", &BodyEntry::Skin)};
  }
};

struct UniformEntry {
  // The id of a body, not its position in the array. The default, 0, is the body LoadCatalogue
  // insists on.
  int Body = 0;
  Rgba MainColor;
  Rgba AltColor;
  // Optional, so that a jersey without an effect differs from one whose effect happens to be
  // white, the default of Rgba.
  std::optional<Rgba> Effect;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("body", &UniformEntry::Body), Field("mainColor", &UniformEntry::MainColor),
                      Field("altColor", &UniformEntry::AltColor), Field("effect", &UniformEntry::Effect)};
  }
};

struct HatEntry {
  Rgba Color;
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("color", &HatEntry::Color)}; }
};

struct BallEntry {
  Rgba Color;
  float Speed = 45.0f;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("color", &BallEntry::Color), engine::json::Field("speed", &BallEntry::Speed)};
  }
};

struct StadiumEntry {
  std::string Field;
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("field", &StadiumEntry::Field)}; }
};

/// Environments have nothing of their own.
struct EnvironmentEntry {
  static constexpr auto JsonFields() { return std::tuple{}; }
};

// Fills the part that does not depend on the kind. A member added to ItemEntry must also be copied
// here to reach the item.
void CopyCommon(const ItemEntry& entry, Models::CustomizationItemData& item) {
  item.Id = entry.Id;
  item.Name = entry.Name;
  item.Description = entry.Description;
  item.SetPieceOf = entry.SetPieceOf;
  item.IsPremiumItem = entry.Premium;
  item.Level = entry.Level;
  item.Cost = entry.Cost;
  item.RequirementType = entry.Requirement;
  item.Tier = entry.Tier;
}

/// Reads every entry of one kind as its item class; make builds the class's own part.
template <class Item, class Entry, class Make>
std::shared_ptr<CustomizationItemCollection> ReadKind(const engine::json::Value& file, const char* kind, Make make) {
  // Created before the array is looked up, so a missing kind gives an empty collection and not a
  // null pointer. LoadCatalogue and its callers read Items without a null check because of this.
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Category = kind;
  const engine::json::Value* entries = file.Find(kind);
  if (entries == nullptr) return collection;
  for (const engine::json::Value& json : entries->AsArray()) {
    ItemEntry common;
    Entry own;
    // The same object is read twice, once for the shared members and once for those of its kind.
    engine::json::FromValue(json, common);
    engine::json::FromValue(json, own);
    auto item = std::make_shared<Item>();
    // Has to come before make, which uses the item's name for templates, materials and error
    // messages.
    CopyCommon(common, *item);
    make(own, *item);
    collection->Items.push_back(std::move(item));
  }
  return collection;
}

}  // namespace

// Assigns the collection pointers, so the items themselves are not duplicated.
void Catalogue::Install(::Game::Scripts::Controllers::CustomizationController& controller) const {
  controller.BodyCollection = Bodies;
  controller.UniformCollection = Uniforms;
  controller.HatCollection = Hats;
  controller.BallCollection = Balls;
  controller.FieldCollection = Stadiums;
  controller.EnvironmentCollection = Environments;
}

std::optional<Catalogue> LoadCatalogue(const std::filesystem::path& relativePath,
                                       std::shared_ptr<const engine::AnimatorController> shooterController,
                                       const std::vector<::Game::Scripts::Controllers::IdentifiedTemplate>& fields) {
  const std::string fileName = relativePath.string();
  std::optional<std::string> text = ReadContentText(relativePath);
  if (!text) return std::nullopt;
  engine::json::ParseResult parsed = engine::json::Parse(*text);
  if (!parsed || !parsed.value->IsObject()) {
    engine::Log::Error("The catalogue file " + fileName + " is not a JSON object: " + parsed.error);
    return std::nullopt;
  }
  // Refers into parsed, which has to stay alive until the last ReadKind call is done.
  const engine::json::Value& file = *parsed.value;

  Catalogue catalogue;
  // Made ahead of the balls, as MakeBallTemplate takes these parts for each of them.
  catalogue.SharedBallParts = MakeBallParts();
  // ReadKind calls the function at once and does not keep it, so capturing locals by reference is
  // fine here. The body template takes its own copy of the controller pointer.
  catalogue.Bodies = ReadKind<Models::BodyItemData, BodyEntry>(
      file, "bodies", [&](const BodyEntry& entry, Models::BodyItemData& item) {
        item.Body =
            MakeBodyTemplate({.Name = item.Name, .Height = entry.Height, .Skin = entry.Skin.value}, shooterController);
      });
  std::shared_ptr<const Models::BodyItemData> defaultBody;
  // The loop does not stop at a match, so the last of several bodies with id 0 is taken. The cast
  // holds because ReadKind made each item of this collection as a BodyItemData.
  for (const auto& body : catalogue.Bodies->Items)
    if (body->Id == 0) defaultBody = std::static_pointer_cast<const Models::BodyItemData>(body);
  // Checked before the jerseys are read, since their fallback needs a body that is not null.
  if (defaultBody == nullptr) {
    engine::Log::Error("The catalogue file " + fileName + " has no body with id 0, which every jersey falls back to.");
    return std::nullopt;
  }
  catalogue.Uniforms = ReadKind<Models::UniformItemData, UniformEntry>(
      file, "uniforms", [&](const UniformEntry& entry, Models::UniformItemData& item) {
        std::shared_ptr<const Models::BodyItemData> body;
        // Looks the body up by id, and again the last match wins. With bodies 0 and 1, a jersey
        // naming 1 gets the second, while one naming 7 finds nothing and falls back to body 0
        // below.
        for (const auto& candidate : catalogue.Bodies->Items)
          if (candidate->Id == entry.Body) body = std::static_pointer_cast<const Models::BodyItemData>(candidate);
        if (body == nullptr) {
          engine::Log::Error("The jersey '" + item.Name + "' of " + fileName + " names the unknown body " +
                             std::to_string(entry.Body) + "; it is worn on body 0.");
          body = defaultBody;
        }
        // The jersey shares the template of its body, so several jerseys on one body point at the
        // same template.
        item.BodyPrefab = body->Body;
        item.MainColor = entry.MainColor.value;
        item.AltColor = entry.AltColor.value;
        item.UniformMaterial = MakeMaterial("Uniform" + item.Name, entry.MainColor.value);
        // Without an effect in the file, the item's Effects stays as it was constructed.
        if (entry.Effect) item.Effects = MakeSetEffectTemplate(item.Name, entry.Effect->value);
      });
  catalogue.Hats =
      ReadKind<Models::HatItemData, HatEntry>(file, "hats", [](const HatEntry& entry, Models::HatItemData& item) {
        item.Model = MakeHatTemplate(item.Name, entry.Color.value);
      });
  catalogue.Balls =
      ReadKind<Models::BallItemData, BallEntry>(file, "balls", [&](const BallEntry& entry, Models::BallItemData& item) {
        item.Ball = MakeBallTemplate({.Name = item.Name, .Colour = entry.Color.value, .Speed = entry.Speed},
                                     catalogue.SharedBallParts);
      });
  catalogue.Stadiums = ReadKind<Models::GameFieldItemData, StadiumEntry>(
      file, "stadiums", [&](const StadiumEntry& entry, Models::GameFieldItemData& item) {
        // Matches by field id. The caller passes the accepted fields, so a stadium naming a
        // refused field ends up without one too.
        for (const auto& field : fields)
          if (field.Id == entry.Field) item.FieldPrefab = field.Prefab;
        if (item.FieldPrefab == nullptr)
          engine::Log::Error("The stadium '" + item.Name + "' of " + fileName + " names the field '" + entry.Field +
                             "', which is not a field that can be played; it has no field.");
      });
  // Environments use the base item class and not one of their own, so their type is set here.
  catalogue.Environments = ReadKind<Models::CustomizationItemData, EnvironmentEntry>(
      file, "environments", [](const EnvironmentEntry&, Models::CustomizationItemData& item) {
        item.ItemType = Models::CustomizationTypes::Environment;
      });
  // Bodies need no test, as body 0 was found above, and stadiums and environments may be empty.
  // The first empty kind ends the load, so one error is logged even if several are empty.
  for (const auto& kind : {catalogue.Uniforms, catalogue.Hats, catalogue.Balls}) {
    if (!kind->Items.empty()) continue;
    engine::Log::Error("The catalogue file " + fileName + " has no " + kind->Category + ".");
    return std::nullopt;
  }
  return catalogue;
}

}  // namespace Game::Zintar::Content
