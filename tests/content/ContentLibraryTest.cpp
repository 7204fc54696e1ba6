/*
 * Checks that the content the game loads fits the code that plays it: fields, obstacles, goal
 * geometry, catalogue items, VIP packs and animator controllers. Most tests take data from the
 * shared ContentLibrary, build objects from its prefabs and compare them with that data or with
 * fixed numbers the keeper relies on. Two tests call the loaders directly with something left out,
 * to see that the gap is logged and the remaining content still arrives. The log recorder and the
 * simulated engine belong to the fixture, so every test gets new ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/ContentCheck.h"
#include "content/ContentLibrary.h"
#include "content/VipPackContent.h"
#include "core/config/GameConfig.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/VipItems.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/helpers/UniqueId.h"
#include "gameplay/obstacles/ObstacleBehaviour.h"
#include "gameplay/obstacles/ObstacleContainer.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Content::ContentLibrary;
using Game::Zintar::Scripts::Behaviours::UniqueId;
using Game::Zintar::Scripts::Behaviours::ObstacleBehaviour;

/// The keeper's rules fix the goal: dives land on y = -16.3, the goal is centred on x = 0 and balls at or over
/// y = -2.4 get no reaction.
constexpr float kKeeperGroundY = -16.3f;
constexpr float kKeeperReactionTop = -2.4f;

// Returns the first state of that name, or nullptr when there is none. The pointer leads into the
// controller's own list, so it must not outlive the controller.
const engine::AnimatorState* StateOf(const engine::AnimatorController& controller, const std::string& name) {
  for (const engine::AnimatorState& state : controller.states)
    if (state.name == name) return &state;
  return nullptr;
}

// Keeps the controller's order, so a comparison with a written list checks the order as well as
// the names.
std::vector<std::string> ParameterNames(const engine::AnimatorController& controller,
                                        engine::AnimatorParameterType type) {
  std::vector<std::string> names;
  for (const engine::AnimatorParameter& parameter : controller.parameters)
    if (parameter.type == type) names.push_back(parameter.name);
  return names;
}

class ContentLibraryTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the recorder and the engine already stand
  // when ContentLibrary::Instance() is called.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  const ContentLibrary& library = ContentLibrary::Instance();
};

TEST_F(ContentLibraryTest, EveryListedFieldLoadsWithTheIdWrittenInItsData) {
  EXPECT_EQ(Game::Zintar::Content::CheckContent(), 0);
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Content"));
  const auto fields = library.Fields();
  // Stops the test here when there are fewer than two fields, because the next lines read entries
  // 0 and 1.
  ASSERT_GE(fields.size(), 2u) << "a world change needs another field";
  // Ids and order are both pinned: swapping the two fields in the data fails here just as a
  // changed id does.
  EXPECT_EQ(fields[0].Id, "5b0c5f0e-3c1a-4d6e-9a51-0f6c3f1e2a01");
  EXPECT_EQ(fields[1].Id, "9d2e7a41-6b3f-4c58-8e07-3a1f2c9b5d64");
  for (const auto& field : fields) {
    // Builds each field twice, since an id made up during instantiation would pass a single
    // comparison only by chance but could not stay equal to the data.
    for (int build = 0; build < 2; ++build) {
      engine::GameObject* instance = field.Prefab->Instantiate();
      ASSERT_NE(instance->GetComponent<UniqueId>(), nullptr);
      EXPECT_EQ(instance->GetComponent<UniqueId>()->Id(), field.Id) << "the same id at every build";
      engine::Object::Destroy(instance);
    }
  }
  std::set<std::string> obstacleIds;
  std::set<Game::Zintar::Scripts::Behaviours::ObstacleType> types;
  for (const auto& obstacle : library.Obstacles()) {
    engine::GameObject* instance = obstacle.Prefab->Instantiate();
    EXPECT_EQ(instance->GetComponent<UniqueId>()->Id(), obstacle.Id);
    auto* container = instance->GetComponent<Game::Zintar::Scripts::Behaviours::ObstacleContainer>();
    ASSERT_NE(container, nullptr);
    EXPECT_GT(container->ObstacleCount(), 0);
    // The behaviour is looked for on the object that carries the collider, not on the container,
    // and every piece needs its own.
    for (int i = 0; i < container->ObstacleCount(); ++i)
      EXPECT_NE(container->Get(i).Collider->GetGameObject().GetComponent<ObstacleBehaviour>(), nullptr)
          << obstacle.Id << " piece " << i << " squashes when a ball hits it";
    types.insert(container->Type());
    obstacleIds.insert(obstacle.Id);
    engine::Object::Destroy(instance);
  }
  // The set drops repeats, so this counts distinct types, however many obstacles share one.
  EXPECT_EQ(types.size(), 2u) << "one obstacle of each type";
  // A repeated id would collapse in the set and leave it smaller than the list.
  EXPECT_EQ(obstacleIds.size(), library.Obstacles().size());
  sim.StepFrames(1);
}

TEST_F(ContentLibraryTest, TheGoalAndTheAimPointsFitTheKeepersGeometry) {
  const auto& goal = library.Goal();
  EXPECT_FLOAT_EQ(goal.GroundY, kKeeperGroundY);
  // Lower is more negative here: a bar at -2.4 or below leaves no gap under it where a ball would
  // be too high for the keeper to react.
  EXPECT_LE(goal.BarY, kKeeperReactionTop) << "every ball under the bar gets a reaction";
  EXPECT_GE(goal.HalfWidth, 18.0f) << "the keeper's chance dives reach 18 to either side of the middle";
  for (const auto& loaded : library.AllFields()) {
    const auto& field = loaded.Data;
    EXPECT_FLOAT_EQ(field.KickOff.GoalKeeper.Prepared.Position.value.x, 0.0f) << field.Name;
    EXPECT_FLOAT_EQ(field.KickOff.GoalKeeper.Prepared.Position.value.y, kKeeperGroundY) << field.Name;
    // Play runs towards growing z, so a smaller z puts the keeper in front of the goal line.
    EXPECT_LT(field.KickOff.GoalKeeper.Prepared.Position.value.z, goal.LineZ) << field.Name;
    // The comparison is strict because a ball at exactly -2.4 already gets no reaction.
    for (const auto& point : field.BotTargets.InGoal) EXPECT_LT(point.value.y, kKeeperReactionTop) << field.Name;
    for (const auto& target : field.GoalTargets) EXPECT_LT(target.Position.value.y, kKeeperReactionTop) << field.Name;
    // A miss has to be wide or high, not both. With a half width of 18, x = -20 is a miss at any
    // height, while x = 0 needs a y above the bar.
    for (const auto& point : field.BotTargets.Out)
      EXPECT_TRUE(std::abs(point.value.x) > goal.HalfWidth || point.value.y > goal.BarY) << field.Name;
  }
}

TEST_F(ContentLibraryTest, AFieldsGoalHasTaggedFrameNetsTriggerAndShootingArea) {
  engine::GameObject* instance = library.Fields().front().Prefab->Instantiate();
  engine::GameObject* goal = instance->FindChild("Goal");
  ASSERT_NE(goal, nullptr);
  for (const char* post : {"LeftPost", "RightPost", "Crossbar"}) {
    ASSERT_NE(goal->FindChild(post), nullptr) << post;
    EXPECT_TRUE(goal->FindChild(post)->CompareTag("Post")) << post;
    EXPECT_NE(goal->FindChild(post)->GetComponent<engine::BoxCollider>(), nullptr) << post;
  }
  // These colliders must not be triggers, because a trigger lets the ball pass through instead of
  // stopping it.
  for (const char* solid : {"LeftNet", "RightNet", "RoofNet", "BackNet", "GoalGround"}) {
    ASSERT_NE(goal->FindChild(solid), nullptr) << solid;
    EXPECT_FALSE(goal->FindChild(solid)->GetComponent<engine::BoxCollider>()->IsTrigger()) << solid;
  }
  engine::GameObject* trigger = goal->FindChild("GoalTrigger");
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->GetComponent<engine::BoxCollider>()->IsTrigger());
  EXPECT_NE(trigger->GetComponent<Game::Zintar::Scripts::Behaviours::GoalTrigger>(), nullptr);
  // A 45 m/s ball runs two physics steps past the keeper on the line before its hands hold it: that must not score.
  const float triggerStart =
      trigger->GetTransform().Position().z - 0.5f * trigger->GetComponent<engine::BoxCollider>()->Size().z;
  // The line is at z = 60. Two steps of 0.02 s at 45 m/s cover 1.8, and half a unit is added, so
  // the trigger's near face must be at 62.3 or beyond.
  EXPECT_GE(triggerStart, 60.0f + 2.0f * 45.0f * 0.02f + 0.5f);
  // Together with the check above this leaves the near face a range from 62.3 up to, but not
  // including, 65.5.
  EXPECT_LT(triggerStart, 66.0f - 0.5f) << "a ball can still reach it before the back net";

  auto* area = goal->GetComponentInChildren<Game::Zintar::Scripts::Behaviours::ShootingAreaBehaviour>();
  ASSERT_NE(area, nullptr);
  const auto [min, max] = area->GetGoalMinMax();
  // Both corners lie on the goal line, so the area is a flat rectangle 36 wide, from the keeper's
  // ground up to the height where his reactions end.
  EXPECT_EQ(min, engine::Vector3(-18.0f, kKeeperGroundY, 60.0f));
  EXPECT_EQ(max, engine::Vector3(18.0f, kKeeperReactionTop, 60.0f));
  // 17.9 is just inside the half width of 18, and -3 lies between -16.3 and -2.4. The second point
  // is in the middle, but its y of 0 is above -2.4.
  EXPECT_TRUE(area->GetTargetBounds().Contains({17.9f, -3.0f, 60.0f}));
  EXPECT_FALSE(area->GetTargetBounds().Contains({0.0f, 0.0f, 60.0f})) << "over the bar";
  EXPECT_EQ(area->GetGoalTargets().size(), library.AllFields().front().Data.GoalTargets.size());
  // The projection goes straight along z: x and y stay as they are and only the depth of 10
  // becomes the line's 60.
  EXPECT_EQ(area->GetProjection({3.0f, -8.0f, 10.0f}), engine::Vector3(3.0f, -8.0f, 60.0f));
}

TEST_F(ContentLibraryTest, TheCataloguesHoldBodyZeroAndBallsOnTheBallLayer) {
  const auto* catalogue = library.GetCatalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->Bodies->Items.front()->Id, 0);
  for (const auto& item : catalogue->Uniforms->Items) {
    auto uniform = std::dynamic_pointer_cast<const Game::Scripts::Models::UniformItemData>(item);
    EXPECT_NE(uniform->BodyPrefab, nullptr) << uniform->Name;
    EXPECT_NE(uniform->UniformMaterial, nullptr) << uniform->Name;
    // Compares two yes-or-no answers, so it works both ways: a jersey of a set must have effects,
    // and a jersey outside any set must have none.
    EXPECT_EQ(uniform->Effects != nullptr, !uniform->SetPieceOf.empty()) << "a set jersey brings its effect";
  }
  for (const auto& item : catalogue->Hats->Items)
    EXPECT_NE(std::dynamic_pointer_cast<const Game::Scripts::Models::HatItemData>(item)->HatPrefab(), nullptr);
  for (const auto& item : catalogue->Balls->Items) {
    auto data = std::dynamic_pointer_cast<const Game::Scripts::Models::BallItemData>(item);
    // Layer, speed, body and trail are read from a built ball, because that is what a match gets,
    // not the item's data.
    engine::GameObject* ball = data->BallObject()->Instantiate();
    EXPECT_EQ(ball->Layer(), engine::Layers::NameToLayer("Ball")) << data->Name;
    auto* behaviour = ball->GetComponent<Game::Zintar::Scripts::Behaviours::BallBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_GT(behaviour->Speed, 0.0f);
    EXPECT_NE(behaviour->GetBody(), nullptr);
    EXPECT_NE(behaviour->GetBallTrail(), nullptr);
    engine::Object::Destroy(ball);
  }
  const std::set<std::string> packs = {"zintar_eq_br", "zintar_eq_jp", "zintar_eq_us", "zintar_eq_row"};
  for (const auto& kind : {catalogue->Uniforms, catalogue->Hats, catalogue->Balls}) {
    std::set<std::string> found;
    // Items that belong to no pack are passed over. The comparison below is between whole sets, so
    // a piece naming an unknown pack fails as surely as a pack without a piece.
    for (const auto& item : kind->Items)
      if (!item->SetPieceOf.empty()) found.insert(item->SetPieceOf);
    EXPECT_EQ(found, packs) << "every pack has a piece of each kind";
  }
  sim.StepFrames(1);
}

TEST_F(ContentLibraryTest, EveryStadiumStandsForAPlayableFieldAndTheCataloguesReachTheControllerByKind) {
  using Game::Scripts::Models::CustomizationTypes;
  using Game::Scripts::Models::GameFieldItemData;
  const auto* catalogue = library.GetCatalogue();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_FALSE(catalogue->Stadiums->Items.empty());
  std::set<const engine::Template*> fields;
  // Collects the addresses of the playable prefabs. A stadium has to point at the very same
  // template; an equal copy would not be found.
  for (const auto& field : library.Fields()) fields.insert(field.Prefab.get());
  for (const auto& item : catalogue->Stadiums->Items) {
    auto stadium = std::dynamic_pointer_cast<const GameFieldItemData>(item);
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->ItemType, CustomizationTypes::Stadium);
    EXPECT_TRUE(fields.contains(stadium->FieldPrefab.get())) << stadium->Name;
  }
  ASSERT_FALSE(catalogue->Environments->Items.empty());
  for (const auto& item : catalogue->Environments->Items)
    EXPECT_EQ(item->ItemType, CustomizationTypes::Environment) << item->Name;

  auto* controller = engine::GameObject::Create("Customization")
                         ->AddComponent<Game::Scripts::Controllers::CustomizationController>();
  // The catalogue goes in before Initialize, and the lists are asked for only after it.
  catalogue->Install(*controller);
  // As the hub does: the lootbox switch is fixed for the run first (on here, with no save to unlock into).
  Game::Scripts::Models::GameConfig::Instance().CacheLootboxEnabledState();
  controller->Initialize();
  // The lists hold shared pointers, so equality means the same item objects in the same order, not
  // merely items that look alike.
  EXPECT_EQ(controller->ItemsOfType(CustomizationTypes::Stadium), catalogue->Stadiums->Items);
  EXPECT_EQ(controller->ItemsOfType(CustomizationTypes::Environment), catalogue->Environments->Items);
  EXPECT_EQ(controller->ItemsOfType(CustomizationTypes::Jersey), catalogue->Uniforms->Items);
}

TEST_F(ContentLibraryTest, AStadiumOfAFieldThatIsNotThereIsLoggedAndTheCatalogueStillLoads) {
  // The real catalogue file is read, but the empty last argument offers no playable fields, so no
  // stadium can find its own.
  const auto catalogue =
      Game::Zintar::Content::LoadCatalogue("catalogue/Catalogue.json", library.ShooterController(), {});
  ASSERT_TRUE(catalogue.has_value());
  // A stadium without its field stays in the list with a null prefab instead of being dropped, so
  // code that uses FieldPrefab has to expect null.
  for (const auto& item : catalogue->Stadiums->Items)
    EXPECT_EQ(std::dynamic_pointer_cast<const Game::Scripts::Models::GameFieldItemData>(item)->FieldPrefab, nullptr);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "which is not a field that can be played"));
  // The trouble stays with the stadiums; other kinds are still filled.
  EXPECT_FALSE(catalogue->Hats->Items.empty());
}

TEST_F(ContentLibraryTest, TheFourVipPacksEachHoldAHatAJerseyAndABallOfTheirSetWithABonus) {
  using Game::Scripts::Models::CustomizationTypes;
  const auto& packs = library.VipPacks();
  ASSERT_NE(packs, nullptr);
  std::vector<std::string> ids;
  for (const auto& pack : packs->GetVipItems("US")) {
    ids.push_back(pack->PackId);
    std::vector<CustomizationTypes> kinds;
    for (const auto& item : pack->Customizations) {
      kinds.push_back(item->ItemType);
      EXPECT_EQ(item->SetPieceOf, pack->PackId) << item->Name;
      EXPECT_TRUE(item->IsPremiumItem) << item->Name;
    }
    // Fixes number, kinds and order at once: a pack with two hats, or with the ball first, fails.
    EXPECT_EQ(kinds, (std::vector{CustomizationTypes::Hat, CustomizationTypes::Jersey, CustomizationTypes::Ball}))
        << pack->PackId;
    // The first half of the bonus pair carries the text "Error" when the pack's bonuses yield
    // nothing usable.
    EXPECT_NE(Game::Scripts::Models::Extensions::GetBonus(pack->SetBonuses).first, "Error") << pack->PackId;
    EXPECT_TRUE(pack->Thumbnail.has_value()) << pack->PackId;
  }
  // The order is the one given for the region US, with that region's own pack in front.
  EXPECT_EQ(ids, (std::vector<std::string>{"zintar_eq_us", "zintar_eq_br", "zintar_eq_jp", "zintar_eq_row"}));
  // "NaN" matches no region with a pack of its own, so the lookup falls back to zintar_eq_row.
  EXPECT_EQ(packs->GetRegionalItem("NaN")->PackId, "zintar_eq_row") << "a new player's region";
  // Both lookups must lead to the same pack object, not to two equal ones.
  EXPECT_EQ(packs->GetVipItemById("zintar_eq_jp"), packs->GetRegionalItem("JP"));
}

TEST_F(ContentLibraryTest, APackItemTheCatalogueLacksIsLoggedAndLeftOut) {
  Game::Zintar::Content::Catalogue empty;
  // Gives each kind a collection with nothing in it, so the loader searches a real but empty list.
  // The loop runs over addresses so that the assignment reaches the catalogue's members and not
  // copies of them.
  for (auto* kind : {&empty.Hats, &empty.Uniforms, &empty.Balls})
    *kind = std::make_shared<Game::Scripts::Controllers::CustomizationItemCollection>();
  const auto packs = Game::Zintar::Content::LoadVipItems("catalogue/VipPacks.json", empty);
  ASSERT_NE(packs, nullptr);
  // A pack that loses all its items is still listed, only with no customizations.
  for (const auto& pack : packs->GetVipItems(""))
    EXPECT_TRUE(pack->Customizations.empty()) << pack->PackId;
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "which is not in the catalogue; it is left out"));
}

TEST_F(ContentLibraryTest, TheAnimatorControllersCarryTheParametersTheShooterAndKeeperSet) {
  const engine::AnimatorController& shooter = *library.ShooterController();
  // The names are compared letter by letter, since a parameter is set by its name and a renamed
  // one would no longer be reached.
  EXPECT_EQ(ParameterNames(shooter, engine::AnimatorParameterType::Trigger),
            (std::vector<std::string>{"reset", "turnAround", "shoot", "celebrate", "beSad", "macarena"}));
  EXPECT_EQ(ParameterNames(shooter, engine::AnimatorParameterType::Bool), (std::vector<std::string>{"run", "jogBack"}));
  const engine::AnimatorState* kick = StateOf(shooter, "PenaltyKick");
  ASSERT_NE(kick, nullptr);
  // A second event in this state would call for the kick twice in one shot.
  ASSERT_EQ(kick->events.size(), 1u);
  EXPECT_EQ(kick->events.front().function, "KickBall");
  // The event must lie strictly between 0 and 1, so a kick at the very start or the very end of
  // the state is refused.
  EXPECT_GT(kick->events.front().time, 0.0f);
  EXPECT_LT(kick->events.front().time, 1.0f);
  ASSERT_NE(StateOf(shooter, "Macarena"), nullptr);
  EXPECT_FALSE(StateOf(shooter, "Macarena")->behaviours.empty()) << "the dance reports its end";

  const engine::AnimatorController& keeper = *library.KeeperController();
  EXPECT_EQ(ParameterNames(keeper, engine::AnimatorParameterType::Bool),
            (std::vector<std::string>{"LeftJump", "RightJump", "StayDown", "StayNormal", "StayUp", "SidestepLeft",
                                      "SidestepRight", "Run"}));
  // The names alone could match while something else in a controller was reported, so the log is
  // checked as well.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "animator controller"));
}

}  // namespace
