/*
 * Checks how a brain picks one virtual camera and drives the real camera on its own object. On a
 * stepped frame it chooses the enabled camera with the highest priority, raises an event when the
 * choice changes, and writes position, rotation and field of view to the output. A change is
 * blended over a set time from the pose last shown, or cut when there is nothing to blend from or
 * the time is zero. The tests alternate edits to the cameras with StepFrames, since the brain
 * reacts during a frame.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::CameraBrain;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::VirtualCamera;

constexpr double kStep = 0.25;  // exact in binary, so blend times add up without drift

std::string NameOf(const Ref<VirtualCamera>& camera) {
  return camera ? camera->GetGameObject().Name() : std::string("none");
}

// Runs a simulated engine with one object that holds both the output camera and the brain, with a
// default blend of one second. At kStep a blend starts on one frame and finishes four frames
// later.
class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    GameObject* main = GameObject::Create("Main");
    camera = main->AddComponent<engine::Camera>();
    brain = main->AddComponent<CameraBrain>(1.0f);
  }

  // Cameras are enabled in the order of the Make calls, which decides ties between equal
  // priorities.
  VirtualCamera* Make(const std::string& name, int priority, const Vector3& position, float fieldOfView = 60.0f) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    VirtualCamera* virtualCamera = object->AddComponent<VirtualCamera>();
    virtualCamera->SetPriority(priority);
    virtualCamera->SetFieldOfView(fieldOfView);
    return virtualCamera;
  }

  std::string Live() const { return NameOf(brain->LiveCamera()); }
  float OutputX() const { return camera->GetTransform().Position().x; }

  std::vector<std::string> activations;  // outlives the engine, whose shutdown still disables the cameras
  testing_support::SimulatedEngine sim;
  engine::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityEnabledCameraIsLiveAndTiesGoToTheMostRecentlyEnabled) {
  VirtualCamera* a = Make("a", 10, Vector3(0.0f));
  Make("b", 10, Vector3(0.0f));
  VirtualCamera* c = Make("c", 5, Vector3(0.0f));
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "b");

  // Switching a off and on makes it the latest enabled of the two at priority 10, so it takes the
  // tie from b.
  a->SetEnabled(false);
  a->SetEnabled(true);
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "a");

  c->SetPriority(20);
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "c");

  c->SetEnabled(false);
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "a");
}

TEST_F(CameraBrainTest, DisabledCamerasAndCamerasOnInactiveObjectsAreIgnored) {
  Make("low", 1, Vector3(0.0f));
  VirtualCamera* disabled = Make("disabled", 50, Vector3(0.0f));
  disabled->SetEnabled(false);
  VirtualCamera* inactive = Make("inactive", 60, Vector3(0.0f));
  inactive->GetGameObject().SetActive(false);
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "low");

  inactive->GetGameObject().SetActive(true);
  sim.StepFrames(1);
  EXPECT_EQ(Live(), "inactive");
}

TEST_F(CameraBrainTest, FirstLiveCameraCutsInAndIsWrittenToTheCamera) {
  VirtualCamera* a = Make("a", 0, Vector3(1.0f, 2.0f, 3.0f), 40.0f);
  a->GetTransform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  sim.StepFrames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), Vector3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

TEST_F(CameraBrainTest, BlendEasesFromTheOldPoseToTheNewOneOnUnscaledTime) {
  Make("a", 0, Vector3(0.0f), 40.0f);
  sim.StepFrames(1, kStep);
  // With scaled time stopped, the blend can advance only if it runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f), 80.0f);

  sim.StepFrames(1, kStep);  // the change is seen: blend starts at the old pose
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->BlendProgress(), 0.0f);
  EXPECT_FLOAT_EQ(OutputX(), 0.0f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);

  sim.StepFrames(1, kStep);  // eased: a quarter of the time is less than a quarter of the way
  EXPECT_FLOAT_EQ(brain->BlendProgress(), 0.25f);
  // The easing matches 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the way.
  EXPECT_FLOAT_EQ(OutputX(), 10.0f * 0.15625f);

  sim.StepFrames(1, kStep);  // middle
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->BlendProgress(), 0.5f);
  EXPECT_FLOAT_EQ(OutputX(), 5.0f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

  sim.StepFrames(2, kStep);  // end
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->BlendProgress(), 1.0f);
  EXPECT_FLOAT_EQ(OutputX(), 10.0f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 80.0f);
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsTheNextOneFromWhatIsShown) {
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1, kStep);
  VirtualCamera* b = Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  // The first of these frames only starts the blend at 0; the other two take it to 0.5, halfway to
  // b.
  sim.StepFrames(3, kStep);
  ASSERT_FLOAT_EQ(OutputX(), 5.0f);

  b->SetEnabled(false);
  sim.StepFrames(1, kStep);
  EXPECT_EQ(Live(), "a");
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->BlendProgress(), 0.0f);
  EXPECT_FLOAT_EQ(OutputX(), 5.0f);
  sim.StepFrames(2, kStep);
  // The new blend has its own full second: half way through, it is midway between its start at 5
  // and a at 0.
  EXPECT_FLOAT_EQ(OutputX(), 2.5f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
  brain->SetDefaultBlendSeconds(0.0f);
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  sim.StepFrames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(OutputX(), 10.0f);
}

TEST_F(CameraBrainTest, ActivationEventCarriesIncomingAndOutgoingInOrder) {
  auto subscription = brain->CameraActivated().Subscribe(
      [this](Ref<VirtualCamera> incoming, Ref<VirtualCamera> outgoing) {
        activations.push_back(NameOf(incoming) + "<-" + NameOf(outgoing));
      });
  VirtualCamera* a = Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  VirtualCamera* b = Make("b", 1, Vector3(0.0f));
  // The second frame falls inside the blend and must not raise another event.
  sim.StepFrames(2);
  b->SetEnabled(false);
  sim.StepFrames(1);
  a->SetEnabled(false);
  sim.StepFrames(1);
  EXPECT_EQ(activations, (std::vector<std::string>{"a<-none", "b<-a", "a<-b", "none<-a"}));
}

TEST_F(CameraBrainTest, DestroyingTheLiveCameraBlendsToTheNextAndNoCameraKeepsTheLastPose) {
  Make("a", 0, Vector3(0.0f));
  VirtualCamera* b = Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  sim.StepFrames(1, kStep);
  ASSERT_EQ(Live(), "b");

  engine::Object::Destroy(&b->GetGameObject());
  sim.StepFrames(1, kStep);
  EXPECT_EQ(Live(), "a");
  EXPECT_TRUE(brain->IsBlending());
  // The last pose of the destroyed camera is still the start of the blend, so the view does not
  // jump on this frame.
  EXPECT_FLOAT_EQ(OutputX(), 10.0f);

  brain->LiveCamera()->SetEnabled(false);
  sim.StepFrames(1, kStep);
  EXPECT_EQ(Live(), "none");
  // Losing the last camera also ends the blend in progress, which leaves the output where it was.
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(OutputX(), 10.0f);
}

TEST_F(CameraBrainTest, FieldOfViewGoesToTheCameraOnTheObjectNowAfterItsCameraIsReplaced) {
  Make("a", 0, Vector3(0.0f), 40.0f);
  sim.StepFrames(1);
  ASSERT_FLOAT_EQ(camera->FieldOfView(), 40.0f);

  engine::Object::Destroy(camera);
  sim.StepFrames(1);  // written to no camera, and nothing reads the destroyed one
  // The old pointer must not be used after the destroy, so the fixture's camera is replaced before
  // it is read again. The 90 degrees set next differ from a's 40, so the final check proves that
  // the brain wrote to the new component.
  camera = brain->GetGameObject().AddComponent<engine::Camera>();
  camera->SetFieldOfView(90.0f);
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

}  // namespace
