/*
 * Checks how a virtual camera works out its pose. Pose() draws on the follow target and offset,
 * the look-at target or the target group, and uses the camera's own transform when these are gone.
 * Targets can be destroyed while the camera still refers to them, so some tests destroy them, step
 * a frame and ask for the pose again.
 */
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::VirtualCamera;

class VirtualCameraTest : public ::testing::Test {
 protected:
  // No target in these tests sits at z = -5, so seeing the camera's own position in a pose shows
  // the fallback.
  VirtualCameraTest() {
    GameObject* object = GameObject::Create("virtual");
    object->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    virtualCamera = object->AddComponent<VirtualCamera>();
  }

  // The returned pointer is good only until the object it belongs to is destroyed.
  static Transform* Target(const Vector3& position) {
    GameObject* object = GameObject::Create("target");
    object->GetTransform().SetPosition(position);
    return &object->GetTransform();
  }

  testing_support::SimulatedEngine sim;
  VirtualCamera* virtualCamera = nullptr;
};

TEST_F(VirtualCameraTest, FollowsWithOffsetAndLooksAtTheTarget) {
  virtualCamera->SetFollow(Target(Vector3(1.0f, 0.0f, 0.0f)));
  virtualCamera->SetFollowOffset(Vector3(0.0f, 0.0f, -4.0f));
  virtualCamera->SetLookAt(Target(Vector3(1.0f, 0.0f, 10.0f)));
  const engine::CameraPose pose = virtualCamera->Pose();
  // The target at x = 1 plus the offset of -4 in z gives this point; the look-at target lies
  // straight ahead along +Z.
  EXPECT_EQ(pose.position, Vector3(1.0f, 0.0f, -4.0f));
  EXPECT_NEAR(glm::dot(pose.rotation * Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-5f);
}

TEST_F(VirtualCameraTest, DestroyedTargetsFallBackToTheCamerasOwnTransform) {
  Transform* follow = Target(Vector3(3.0f, 0.0f, 0.0f));
  Transform* lookAt = Target(Vector3(0.0f, 0.0f, -10.0f));
  virtualCamera->SetFollow(follow);
  virtualCamera->SetLookAt(lookAt);
  engine::Object::Destroy(&follow->GetGameObject());
  engine::Object::Destroy(&lookAt->GetGameObject());
  sim.StepFrames(1);
  const engine::CameraPose pose = virtualCamera->Pose();
  EXPECT_EQ(pose.position, Vector3(0.0f, 0.0f, -5.0f));
  EXPECT_EQ(pose.rotation, virtualCamera->GetTransform().Rotation());
}

TEST_F(VirtualCameraTest, GroupIsFramedFromItsWeightedCentreWithinTheFramingDistances) {
  Transform* left = Target(Vector3(-1.0f, 0.0f, 0.0f));
  Transform* right = Target(Vector3(3.0f, 0.0f, 0.0f));
  virtualCamera->TargetGroup().Add(left, 3.0f, 0.0f);
  virtualCamera->TargetGroup().Add(right, 1.0f, 1.0f);
  virtualCamera->SetFieldOfView(60.0f);
  // Weights pull the centre towards left: (3 * -1 + 1 * 3) / 4 = 0. The radius reaches to the far
  // side of right, 3 away plus its own 1.
  EXPECT_EQ(virtualCamera->TargetGroup().Centre(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(virtualCamera->TargetGroup().Radius(), 4.0f);

  struct Case {
    float minimum, maximum, expectedDistance;
  };
  // The group fits at radius / sin(half the field of view) = 8 m.
  for (const Case& c : {Case{1.0f, 100.0f, 8.0f}, Case{10.0f, 20.0f, 10.0f}, Case{1.0f, 5.0f, 5.0f}}) {
    // The 8 m are kept in the first row, raised to the minimum of 10 in the second and cut to the
    // maximum of 5 in the third.
    virtualCamera->SetFramingDistances(c.minimum, c.maximum);
    const engine::CameraPose pose = virtualCamera->Pose();
    EXPECT_NEAR(pose.position.z, -c.expectedDistance, 1e-4f) << c.minimum << ".." << c.maximum;
    EXPECT_NEAR(glm::dot(pose.rotation * Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-5f);
  }

  engine::Object::Destroy(&right->GetGameObject());
  sim.StepFrames(1);
  // With right gone its weight no longer counts, and left alone is the centre.
  EXPECT_EQ(virtualCamera->TargetGroup().Centre(), Vector3(-1.0f, 0.0f, 0.0f));
  engine::Object::Destroy(&left->GetGameObject());
  sim.StepFrames(1);
  EXPECT_FALSE(virtualCamera->TargetGroup().HasLiveMembers());
  EXPECT_EQ(virtualCamera->Pose().position, Vector3(0.0f, 0.0f, -5.0f));
}

TEST_F(VirtualCameraTest, FramingDistancesAboveEachOtherAreLoggedAndSwapped) {
  testing_support::LogRecorder recorder;
  virtualCamera->SetFramingDistances(9.0f, 2.0f);
  EXPECT_FLOAT_EQ(virtualCamera->MinimumFramingDistance(), 2.0f);
  EXPECT_FLOAT_EQ(virtualCamera->MaximumFramingDistance(), 9.0f);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "minimum framing distance"));
}

}  // namespace
