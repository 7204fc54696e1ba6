#include "flow/GameOverPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::GameOverPanelParams;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Views::Panels::GameOverPanel;

/// A result-screen request for a match with the outcome.
std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> ResultOf(MatchResultType result) {
  MatchStatistics statistics;
  statistics.MatchResult = result;
  return std::make_shared<GameOverPanelParams>(statistics, 1, 2, 3, 116.0f, 0);
}

class GameOverPanelTest : public ::testing::Test {
 protected:
  GameOverPanelTest() {
    token = GameOverPanel::RematchOptionsExpired().Subscribe([this] { ++expired; });
  }

  GameOverPanel* MakePanel() {
    engine::GameObject* object = engine::GameObject::Create("GameOverPanel");
    object->SetActive(false);
    return object->AddComponent<GameOverPanel>();
  }

  int expired = 0;
  testing_support::SimulatedEngine sim;
  engine::Subscription token;
};

TEST_F(GameOverPanelTest, QuittingOnAMatchThatWasNotWonExpiresTheRematchOptionsOnce) {
  engine::GameObject::Create("GameController")->AddComponent<Game::Scripts::Controllers::GameController>();
  struct Case {
    MatchResultType result;
    int expired;
  };
  for (const Case& c :
       {Case{MatchResultType::Lose, 1}, Case{MatchResultType::Skip, 1}, Case{MatchResultType::Win, 0}}) {
    expired = 0;
    GameOverPanel* panel = MakePanel();
    panel->Open(ResultOf(c.result));
    EXPECT_EQ(panel->MatchResultsStats().MatchResult, c.result);
    sim.engine.DispatchQuit();
    EXPECT_EQ(expired, c.expired) << static_cast<int>(c.result) << ": the root's quit and the engine's are one quit";
    engine::Object::Destroy(&panel->GetGameObject());
    sim.StepFrames(1);
  }
}

TEST_F(GameOverPanelTest, WithoutTheRootTheEnginesQuitIsHeardAndAClosedScreenLetsTheQuitPass) {
  GameOverPanel* panel = MakePanel();
  panel->Open(ResultOf(MatchResultType::Lose));
  sim.engine.DispatchQuit();
  EXPECT_EQ(expired, 1);

  expired = 0;
  panel->Open(ResultOf(MatchResultType::Lose));
  panel->Close();
  sim.engine.DispatchQuit();
  EXPECT_EQ(expired, 0);
}

}  // namespace
