/*
 * Checks a camera rig that frames two targets through its virtual camera. Creating the rig writes
 * the configured distances to the camera, setting targets fills the camera's target group, and
 * enabling goes through to the camera component. The tests therefore read most results from the
 * camera and not from the rig.
 */
#include "gameplay/cameras/FramingCameraBehaviour.h"

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Behaviours::Camera::CameraTarget;
using Game::Scripts::Behaviours::Camera::FramingCameraBehaviour;

class FramingCameraBehaviourTest : public ::testing::Test {
 protected:
  // The virtual camera comes first because the rig receives it on creation, when it already writes
  // to it.
  FramingCameraBehaviourTest() {
    GameObject* object = GameObject::Create("FramingCamera");
    virtualCamera = object->AddComponent<engine::VirtualCamera>();
    rig = object->AddComponent<FramingCameraBehaviour>(virtualCamera);
  }

  testing_support::SimulatedEngine sim;
  engine::VirtualCamera* virtualCamera = nullptr;
  FramingCameraBehaviour* rig = nullptr;
};

TEST_F(FramingCameraBehaviourTest, CreationAppliesTheConfiguredFramingDistances) {
  EXPECT_FLOAT_EQ(virtualCamera->MinimumFramingDistance(), 40.0f);
  EXPECT_FLOAT_EQ(virtualCamera->MaximumFramingDistance(), 110.0f);
}

TEST_F(FramingCameraBehaviourTest, ARigCreatedWhileTheGameQuitsLeavesItsCameraAsAuthored) {
  Game::Scripts::Controllers::GameController::Terminating = true;
  // A second camera is needed: the fixture's rig was created before the flag was set, so its
  // camera already carries the configured values.
  auto* camera = GameObject::Create("LateCamera")->AddComponent<engine::VirtualCamera>();
  const float minimum = camera->MinimumFramingDistance();
  const float maximum = camera->MaximumFramingDistance();
  // If the camera's own minimum were 40 as well, an unwanted write could not be told from none.
  ASSERT_NE(minimum, 40.0f);
  camera->GetGameObject().AddComponent<FramingCameraBehaviour>(camera);
  EXPECT_EQ(camera->MinimumFramingDistance(), minimum);
  EXPECT_EQ(camera->MaximumFramingDistance(), maximum);
}

TEST_F(FramingCameraBehaviourTest, TargetsAreTheGroupsMembersWithFixedWeights) {
  engine::Transform* first = &GameObject::Create("first")->GetTransform();
  engine::Transform* second = &GameObject::Create("second")->GetTransform();
  rig->SetPrimaryTarget(CameraTarget{1.0f, first});
  // Setting the primary target again replaces it: the group still has two members, and the first
  // has the newer radius, 2.5. The weights stay at 0.6 and 0.4 whatever the radii are.
  rig->SetPrimaryTarget(CameraTarget{2.5f, first});
  rig->SetSecondaryTarget(CameraTarget{3.0f, second});

  const auto& members = virtualCamera->TargetGroup().Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_FLOAT_EQ(members[0].weight, 0.6f);
  EXPECT_FLOAT_EQ(members[0].radius, 2.5f);
  EXPECT_FLOAT_EQ(members[1].weight, 0.4f);
  EXPECT_EQ(rig->PrimaryTarget().transform.Get(), first);
  EXPECT_EQ(rig->SecondaryTarget().transform.Get(), second);
  EXPECT_FLOAT_EQ(rig->SecondaryTarget().radius, 3.0f);
  // Nothing was set for these two, and the framing targets must not show up in them.
  EXPECT_TRUE(rig->LookTarget().IsNull());
  EXPECT_TRUE(rig->BallTransform().IsNull());
}

TEST_F(FramingCameraBehaviourTest, EnabledFollowsTheVirtualCamera) {
  EXPECT_TRUE(rig->IsEnabled());
  rig->SetIsEnabled(false);
  EXPECT_FALSE(virtualCamera->Enabled());
  EXPECT_FALSE(rig->IsEnabled());
}

}  // namespace
