/*
 * Checks the playing field built from content, both as objects in a scene and as the stage cameras
 * frame it. The fixture instantiates the prefab of the first field in the library, and its tests
 * look up children by name and compare them with the field's data and the goal's measurements. The
 * camera test needs no instance: it walks through the stages of every loaded field, places a
 * camera by the configured follow height and projects shooters and goal into the viewport.
 * Renaming a child object of the template therefore breaks these tests even when the picture stays
 * the same.
 */
#include "content/FieldTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/CatalogueContent.h"
#include "content/ContentLibrary.h"
#include "core/config/GameConfig.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Content::ContentLibrary;

// Members are built in the order they are declared: the simulated engine comes up before the
// library is fetched, and data refers into that library, so the order must stay.
class FieldTemplateTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the bodies can use field without
  // checking it again.
  void SetUp() override {
    ASSERT_FALSE(library.AllFields().empty());
    ASSERT_TRUE(library.AllFields().front().Accepted());
    field = library.AllFields().front().Prefab->Instantiate();
  }

  // ASSERT works only in functions returning void, so a missing child is reported through EXPECT
  // with its name.
  const engine::Material& MaterialOf(const char* name) const {
    engine::GameObject* object = field->FindChild(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<engine::MeshRenderer>()->SharedMaterial();
  }

  testing_support::SimulatedEngine sim;
  const ContentLibrary& library = ContentLibrary::Instance();
  const Game::Zintar::Content::FieldData& data = library.AllFields().front().Data;
  engine::GameObject* field = nullptr;
};

TEST_F(FieldTemplateTest, TheFieldBringsItsSkyAndASunShiningDownTheFieldFromBehindTheShooters) {
  EXPECT_EQ(engine::RenderSettings::SkyboxColor(), data.Sky.value);
  engine::Light* sun = engine::Light::Main();
  ASSERT_NE(sun, nullptr);
  EXPECT_TRUE(sun->GetGameObject().IsChildOf(field));
  const engine::Vector3 shining = sun->GetTransform().Forward();
  // Forward is a direction of length one, so a y below -0.5 means that the light falls at more
  // than 30 degrees below the horizontal.
  EXPECT_LT(shining.y, -0.5f) << "high enough that the grass is lit nearly fully";
  EXPECT_GT(shining.z, 0.3f) << "towards the goal, so the faces the stage cameras see are lit";
  EXPECT_FLOAT_EQ(sun->Intensity(), engine::RenderSettings::kSunIntensity);
}

TEST_F(FieldTemplateTest, TheGrassIsMownInStripesAcrossTheFieldWithAStripeEdgeOnTheGoalLine) {
  const engine::Material& grass = MaterialOf("Ground");
  EXPECT_EQ(grass.color, data.Grass.value);
  EXPECT_EQ(grass.textureName, engine::GeneratedTexture::kMownStripesTexture);
  // The ground's top face runs u along z from its near edge; one repeat of the texture is two stripes.
  const engine::Transform& ground = field->FindChild("Ground")->GetTransform();
  // Position is the centre of the ground and the z scale is its full length, so half the length
  // back from the centre is the near edge.
  const float nearEdge = ground.Position().z - 0.5f * ground.LocalScale().z;
  // The tiling counts repeats over the full length and each repeat holds two stripes. A ground 120
  // m long with a tiling of 10 would have 20 stripes of 6 m, inside the bounds below.
  const float stripe = ground.LocalScale().z / (2.0f * grass.textureTiling.x);
  EXPECT_GT(stripe, 4.0f);
  EXPECT_LT(stripe, 9.0f) << "a few stripes between a stage and the next";
  // Counts stripes from the near edge to the goal line; an edge lies on the line only when this is
  // a whole number. With 6 m stripes, a near edge at z = -30 and a goal line at z = 60 give
  // exactly 15.
  const float stripesToGoalLine = (library.Goal().LineZ - nearEdge) / stripe;
  EXPECT_NEAR(stripesToGoalLine, std::round(stripesToGoalLine), 1e-3f);
}

TEST_F(FieldTemplateTest, EveryStageSpotIsChalkedOnTheGrassAndTheMarkingsStopNoBall) {
  engine::GameObject* markings = field->FindChild("Markings");
  ASSERT_NE(markings, nullptr);
  std::vector<engine::BoxCollider*> colliders;
  // Passing true includes inactive children, so a switched-off collider under the markings would
  // be found as well.
  markings->GetComponentsInChildren(colliders, true);
  EXPECT_TRUE(colliders.empty());
  std::vector<engine::MeshRenderer*> chalk;
  markings->GetComponentsInChildren(chalk);
  for (const auto& stage : data.Stages)
    for (const auto& placement : stage.Placements) {
      const engine::Vector3 spot = placement.Spot.Position.value;
      bool chalked = false;
      for (const engine::MeshRenderer* mark : chalk) {
        const engine::Transform& at = mark->GetTransform();
        // One matching mark is enough. It must be a cylinder centred within 1 cm of the spot,
        // measured in the ground plane, and its height is compared with the goal's ground level
        // rather than with the height of the spot.
        chalked = chalked || (mark->Mesh() == engine::PrimitiveMesh::Cylinder &&
                              std::hypot(at.Position().x - spot.x, at.Position().z - spot.z) < 0.01f &&
                              std::abs(at.Position().y - library.Goal().GroundY) < 0.01f);
      }
      EXPECT_TRUE(chalked) << stage.Name << " spot " << spot.x << ", " << spot.z;
    }
}

TEST_F(FieldTemplateTest, TheKeeperWearsGlovesOnItsHandsInAKitUnlikeEveryJersey) {
  engine::GameObject* body = field->FindChild("GoalKeeper")->FindChild("Body");
  // The torso's colour stands for the whole kit in the comparison with the jerseys below.
  const engine::Color kit = body->FindChild("Torso")->GetComponent<engine::MeshRenderer>()->SharedMaterial()->color;
  for (const char* hand : {"LeftHandBallKeep", "RightHandBallKeep"}) {
    engine::GameObject* glove = body->FindChild(hand)->FindChild("Glove");
    ASSERT_NE(glove, nullptr) << hand;
    EXPECT_EQ(glove->GetTransform().LocalPosition(), engine::Vector3(0.0f)) << "the glove is where the ball is held";
  }
  const auto* catalogue = library.GetCatalogue();
  ASSERT_NE(catalogue, nullptr);
  for (const auto& item : catalogue->Uniforms->Items) {
    // The cast is unchecked, so it relies on the Uniforms collection holding nothing but uniform
    // items.
    const engine::Color jersey = static_cast<const Game::Scripts::Models::UniformItemData&>(*item).MainColor;
    // Sums the differences of the three channels, so the result runs from 0 for equal colours to 3
    // for black against white. A kit of (1, 0.8, 0) and a jersey of (0.8, 0.6, 0.1) are 0.5 apart,
    // which is too close.
    const float apart = std::abs(jersey.r - kit.r) + std::abs(jersey.g - kit.g) + std::abs(jersey.b - kit.b);
    EXPECT_GT(apart, 0.6f) << "the keeper stands out from the jersey " << item->Name;
  }
}

TEST(FieldCameraTest, EveryStageCameraShowsTheShootersLowInTheFrameAndTheWholeGoalAboveTheHumansHead) {
  testing_support::SimulatedEngine sim;
  // The viewport limits below depend on the shape of the screen, so the test fixes it at 16:9
  // before it projects anything.
  engine::Screen::SetResolution(1280, 720);
  const ContentLibrary& library = ContentLibrary::Instance();
  const auto& goal = library.Goal();
  // The tallest body of the catalogue is 6 m from its feet to the top of its head.
  constexpr float kBodyHeight = 6.0f;
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  const auto& config = Game::Scripts::Models::GameConfig::Instance();
  camera->SetFieldOfView(config.InGameVCamFov);
  for (const auto& loaded : library.AllFields()) {
    const auto& field = loaded.Data;
    for (const auto& stage : field.Stages) {
      const std::string where = field.Name + " " + stage.Name;
      // The live view: the camera follows the human's spot at the configured height and field of view.
      const engine::Vector3 spot = stage.Placements[static_cast<size_t>(field.PlayerPlacementIndex)].Spot.Position.value;
      engine::Vector3 position = stage.Camera.Position.value;
      // Only the height is replaced: x, z and the rotation stay as the stage authored them, while
      // y is the human's ground height plus the configured offset. A change to that offset or to
      // the field of view can thus fail this test with no change to the content.
      position.y = spot.y + config.InGameVCamFollowOffset;
      eye->GetTransform().SetPosition(position);
      eye->GetTransform().SetLocalEulerAngles(stage.Camera.Rotation.value);
      // Viewport coordinates run from 0 to 1 across the picture, with y growing upwards, so 0.5 is
      // the middle of the screen.
      auto seen = [&](engine::Vector3 point) { return camera->WorldToViewportPoint(point); };
      for (size_t i = 0; i < stage.Placements.size(); ++i) {
        const engine::Vector3 feet = seen(stage.Placements[i].Spot.Position.value);
        const engine::Vector3 head = seen(stage.Placements[i].Spot.Position.value + engine::Vector3(0, kBodyHeight, 0));
        EXPECT_GT(feet.y, 0.05f) << where << " shooter " << i << ": the feet are in the picture";
        EXPECT_LT(head.y, 0.5f) << where << " shooter " << i << ": the shooters stand in the lower half";
        // Feet and head are both checked because perspective can move them to different x
        // positions; the 0.02 margin keeps them off the side edges.
        for (float x : {feet.x, head.x}) {
          EXPECT_GT(x, 0.02f) << where << " shooter " << i;
          EXPECT_LT(x, 0.98f) << where << " shooter " << i;
        }
      }
      const engine::Vector3 humanHead =
          seen(stage.Placements[static_cast<size_t>(field.PlayerPlacementIndex)].Spot.Position.value +
               engine::Vector3(0, kBodyHeight, 0));
      // Takes the two ends of the goal in turn, each at ground and at crossbar height, so both
      // sides must fit the picture.
      for (float x : {-goal.HalfWidth, goal.HalfWidth}) {
        const engine::Vector3 low = seen({x, goal.GroundY, goal.LineZ});
        const engine::Vector3 high = seen({x, goal.BarY, goal.LineZ});
        EXPECT_GT(low.y, humanHead.y) << where << ": the goal's foot shows above the human's head";
        EXPECT_LT(high.y, 0.95f) << where << ": the crossbar is in the picture";
        EXPECT_GT(low.x, 0.05f) << where;
        EXPECT_LT(low.x, 0.95f) << where;
      }
    }
  }
}

}  // namespace
