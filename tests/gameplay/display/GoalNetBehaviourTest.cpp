/*
 * Checks which balls the goal net's cloth reacts to. Starting the match hands over the balls of
 * every placement, and single balls can then be taken off or put back; the net's own list and the
 * cloth's list must agree after each change. A probe beside the cloth logs its switching off and
 * on, which shows how often a change restarts it.
 */
#include "gameplay/display/GoalNetBehaviour.h"

#include <set>
#include <string>
#include <vector>

#include "engine/physics/Cloth.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/ball/BallBehaviour.h"
#include "tests/gameplay/display/DisplayTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ProbeComponent.h"

namespace display_test {
namespace {

using Game::Scripts::Behaviours::GoalNetBehaviour;

/// Written by the engine's callbacks until its shutdown, so it is made before the scene and goes after it.
struct ClothLog {
  std::vector<std::string> clothLog;
};

// Bases are built in the order listed and destroyed in reverse, so the log must stay first to
// outlive the scene that writes to it.
class GoalNetBehaviourTest : public ClothLog, public DisplayTest {
 protected:
  /// The field's net, with the cloth's restarts written to the cloth log.
  GoalNetBehaviour& Net() {
    auto* net = field->GetGameObject().GetComponentInChildren<GoalNetBehaviour>(true);
    EXPECT_NE(net, nullptr);
    net->Net->AddComponent<testing_support::ProbeComponent>("cloth", clothLog);
    // Adding the probe may itself write to the log; clearing it leaves just what the test causes.
    clothLog.clear();
    return *net;
  }
  /// Every placement's ball collider, each once.
  std::set<const engine::SphereCollider*> PlacementColliders() const {
    std::set<const engine::SphereCollider*> colliders;
    for (ShootingStageBehaviour* stage : field->Stages())
      for (int i = 0; i < stage->GetShooterCount(); ++i)
        colliders.insert(stage->GetShooterPlacement(i)->GetBall()->GetComponent<engine::SphereCollider>());
    return colliders;
  }
  /// The balls handed to the net, checked against those its cloth was given.
  static std::set<const engine::SphereCollider*> Handed(const GoalNetBehaviour& net) {
    std::set<const engine::SphereCollider*> handed;
    for (const auto& [first, second] : net.SphereColliders()) {
      // An entry holds the same ball as both first and second, so one entry stands for one ball
      // and the list's size can be compared with a number of balls.
      EXPECT_EQ(first.Get(), second.Get());
      handed.insert(first.Get());
    }
    std::set<const engine::SphereCollider*> cloth;
    for (const auto& sphere : net.Net->GetComponent<engine::Cloth>()->SphereColliders()) cloth.insert(sphere.Get());
    EXPECT_EQ(cloth, handed) << "the cloth follows the balls handed to the net";
    return handed;
  }
};

TEST_F(GoalNetBehaviourTest, AtMatchStartEveryPlacementsBallPushesTheNetOnceAndTheClothRestarts) {
  PrepareMatch();
  GoalNetBehaviour& net = Net();
  content.scene->Match()->StartMatch();
  EXPECT_EQ(Handed(net), PlacementColliders());
  EXPECT_EQ(net.SphereColliders().size(), 15u) << "five stages of three placements";
  // One off and on for all fifteen balls: the cloth restarts once for the whole batch, not once
  // per ball.
  EXPECT_EQ(clothLog, (std::vector<std::string>{"cloth.OnDisable", "cloth.OnEnable"}));

  content.scene->Match()->StartMatch();
  EXPECT_EQ(net.SphereColliders().size(), 15u) << "balls seen before are not added twice";
}

TEST_F(GoalNetBehaviourTest, ABallTakenOffStopsPushingTheNetAndCanComeBack) {
  testing_support::LogRecorder recorder;
  PrepareMatch();
  GoalNetBehaviour& net = Net();
  content.scene->Match()->StartMatch();
  auto* ball = field->Stages().front()->GetPlayerPlacement()->GetBall();
  const auto* collider = ball->GetComponent<engine::SphereCollider>();
  // Drops the restart from the match start, so that the log shows the one caused by the removal
  // alone.
  clothLog.clear();
  net.OnBallActivated(*ball, false);
  EXPECT_FALSE(Handed(net).contains(collider));
  EXPECT_EQ(net.SphereColliders().size(), 14u);
  EXPECT_EQ(clothLog, (std::vector<std::string>{"cloth.OnDisable", "cloth.OnEnable"}));
  // Taking off a ball that is already gone logs an error and leaves the count at 14.
  net.OnBallActivated(*ball, false);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Collider doesn't exists"));
  EXPECT_EQ(net.SphereColliders().size(), 14u);
  net.OnBallActivated(*ball, true);
  EXPECT_TRUE(Handed(net).contains(collider)) << "a ball put back pushes the net again";
  EXPECT_EQ(net.SphereColliders().size(), 15u);
}

}  // namespace
}  // namespace display_test
