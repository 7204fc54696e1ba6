/*
 * Checks the events raised while the camera brain blends from one virtual camera to another. Each
 * test makes cameras of rising priority, so that the newest takes over, and steps the engine
 * through the one-second blend. Three subscriptions write into one shared list, which therefore
 * holds both the order of the events and the cameras they name. The helper is also deactivated at
 * different moments, to see that a blend it could not follow is still reported later.
 */
#include "gameplay/cameras/CameraBlendHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::VirtualCamera;
using Game::Zintar::Scripts::Utility::CameraBlendHelper;

// A null reference becomes "none", so an event without a previous camera can be recorded too.
std::string NameOf(const Ref<VirtualCamera>& camera) {
  return camera ? camera->GetGameObject().Name() : std::string("none");
}

class CameraBlendHelperTest : public ::testing::Test {
 protected:
  CameraBlendHelperTest() {
    GameObject* main = GameObject::Create("Main");
    main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>(1.0f);
    helper = GameObject::Create("Helper")->AddComponent<CameraBlendHelper>(brain);
    completing = CameraBlendHelper::BlendCompleting().Subscribe(Record("completing"));
    completed = CameraBlendHelper::BlendCompleted().Subscribe(Record("completed"));
    listener = helper->OnCameraBlendCompleteEvent().Subscribe(Record("listener"));
  }

  // An entry reads "completed b<-a": the kind of event, the current camera, then the previous one.
  // The label is captured by value because the handler outlives the string passed in.
  CameraBlendHelper::CameraBlendEvent::Handler Record(const std::string& what) {
    return [this, what](Ref<VirtualCamera> current, Ref<VirtualCamera> previous) {
      events.push_back(what + " " + NameOf(current) + "<-" + NameOf(previous));
    };
  }

  VirtualCamera* Make(const std::string& name, int priority, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    VirtualCamera* camera = object->AddComponent<VirtualCamera>();
    camera->SetPriority(priority);
    return camera;
  }

  std::vector<std::string> events;  // outlives the engine
  testing_support::SimulatedEngine sim;
  engine::CameraBrain* brain = nullptr;
  CameraBlendHelper* helper = nullptr;
  engine::Subscription completing;
  engine::Subscription completed;
  engine::Subscription listener;
};

// There is no camera to blend from, so even a full second brings no event.
TEST_F(CameraBlendHelperTest, TheScenesFirstCameraReportsNothing) {
  Make("a", 0, Vector3(0.0f));
  sim.StepSeconds(1.0);
  EXPECT_TRUE(events.empty());
}

TEST_F(CameraBlendHelperTest, ReportsCompletingPastNinetyFivePercentOnEachLookThenCompletedOnce) {
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  // 0.8 s into the one-second blend the progress has not passed 0.95, so nothing may be reported
  // yet. The next 0.5 s carry it over the threshold and past the end.
  sim.StepSeconds(0.8);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(helper->ProgressPercentage(), 0.0f);
  EXPECT_LE(helper->ProgressPercentage(), 0.95f);

  sim.StepSeconds(0.5);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "completing b<-a");
  const std::vector<std::string> end(events.end() - 2, events.end());
  EXPECT_EQ(end, (std::vector<std::string>{"listener b<-a", "completed b<-a"}));
  // How many looks fall between 95 percent and the end depends on the frame length, so the count
  // is left open: everything before the last two entries must be a completing one. Writing i + 2
  // avoids subtracting from an unsigned size.
  for (size_t i = 0; i + 2 < events.size(); ++i) EXPECT_EQ(events[i], "completing b<-a");

  events.clear();
  sim.StepSeconds(1.0);
  EXPECT_TRUE(events.empty());
}

// Both cameras stand at the same point, so there is no distance to make progress over and the
// completing event is left out.
TEST_F(CameraBlendHelperTest, CamerasAtOneSpotReportOnlyTheEnd) {
  Make("a", 0, Vector3(1.0f));
  sim.StepFrames(1);
  Make("b", 1, Vector3(1.0f));
  sim.StepSeconds(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"listener b<-a", "completed b<-a"}));
}

TEST_F(CameraBlendHelperTest, ACutIsReportedByTheFirstLook) {
  // With no blend time the switch is over within a single frame, and that frame has to deliver all
  // three events in order.
  brain->SetDefaultBlendSeconds(0.0f);
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  sim.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"completing b<-a", "listener b<-a", "completed b<-a"}));
}

TEST_F(CameraBlendHelperTest, AnActivationDuringAWatchedBlendOnlyReplacesTheCameras) {
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  sim.StepSeconds(0.3);
  // 0.3 s into the blend from a to b, c takes over. The closing pair must name c and b, and come
  // once, although two switches were made.
  Make("c", 2, Vector3(0.0f, 0.0f, 10.0f));
  sim.StepSeconds(1.5);
  ASSERT_GE(events.size(), 2u);
  const std::vector<std::string> end(events.end() - 2, events.end());
  EXPECT_EQ(end, (std::vector<std::string>{"listener c<-b", "completed c<-b"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "completed c<-b"), 1);
}

// Each way the watch can be cut short (true: the switch comes while the helper is inactive; false: it is deactivated
// mid-poll): afterwards it still settles, and the next blend is reported as usual.
class CameraBlendCutShortTest : public CameraBlendHelperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraBlendCutShortTest, AWatchCutShortStillSettlesAndTheNextBlendIsWatched) {
  const bool switchWhileInactive = GetParam();
  // Camera a is live for a frame first, so that b has something to blend from. When the helper is
  // deactivated mid-poll, the blend is only 0.3 s old and below the threshold, so the list is
  // empty in both variants.
  Make("a", 0, Vector3(0.0f));
  sim.StepFrames(1);
  if (switchWhileInactive) helper->GetGameObject().SetActive(false);
  Make("b", 1, Vector3(10.0f, 0.0f, 0.0f));
  sim.StepSeconds(0.3);
  if (!switchWhileInactive) helper->GetGameObject().SetActive(false);
  // Long enough for the blend to end while the helper is inactive; one frame after its return then
  // has to report everything.
  sim.StepSeconds(1.5);
  EXPECT_TRUE(events.empty()) << "nothing is reported while inactive";
  helper->GetGameObject().SetActive(true);
  sim.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"completing b<-a", "listener b<-a", "completed b<-a"}))
      << "the blend that ended unwatched is reported once the helper is back";

  events.clear();
  Make("c", 2, Vector3(0.0f, 0.0f, 10.0f));
  sim.StepSeconds(1.5);
  ASSERT_GE(events.size(), 2u) << "a later switch is watched again";
  const std::vector<std::string> end(events.end() - 2, events.end());
  EXPECT_EQ(end, (std::vector<std::string>{"listener c<-b", "completed c<-b"}));
}

INSTANTIATE_TEST_SUITE_P(SwitchWhileInactiveOrDisabledMidPoll, CameraBlendCutShortTest, ::testing::Bool());

}  // namespace
