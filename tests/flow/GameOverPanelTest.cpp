#include "flow/GameOverPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "tests/support/SimulatedEngine.h"
#include "ui/buttons/ButtonElement.h"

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

namespace {

using Game::Scripts::Controllers::GameController;
using Game::Scripts::Views::Elements::ButtonElement;

/// A result panel with its two buttons, each on its own container.
class GameOverPanelButtonsTest : public GameOverPanelTest {
 protected:
  GameOverPanelButtonsTest() {
    hub = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    panel = MakePanel();
    panel->HomeButton = AddButton("HomeButton");
    panel->ContinueButton = AddButton("ContinueButton");
    panel->GetGameObject().SetActive(true);
    tokens.push_back(GameOverPanel::HomeButtonClicked().Subscribe([this] { events.push_back("Home"); }));
    tokens.push_back(GameOverPanel::ContinueButtonClicked().Subscribe([this] { events.push_back("Continue"); }));
  }

  ButtonElement* AddButton(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, &panel->GetGameObject());
    auto* button = object->AddComponent<ButtonElement>();
    button->SetContainer(object);
    return button;
  }

  /// A result request for the outcome with the wins the world had before it.
  static std::shared_ptr<GameOverPanelParams> Result(MatchResultType result, int winsBefore, int world) {
    MatchStatistics statistics;
    statistics.MatchResult = result;
    return std::make_shared<GameOverPanelParams>(statistics, winsBefore, world, 3, 116.0f, 0);
  }

  GameController* hub = nullptr;
  GameOverPanel* panel = nullptr;
  std::vector<std::string> events;
  std::vector<engine::Subscription> tokens;
};

TEST_F(GameOverPanelButtonsTest, EachButtonRaisesItsEventAFractionOfARealSecondLaterWithTheButtonsHidden) {
  const int completing = hub->GetRequiredWinCountForWorld(1) - 1;
  struct Case {
    const char* name;
    std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> request;
    bool home;
    const char* event;
  };
  const Case cases[] = {
      {"home after a loss", Result(MatchResultType::Lose, 0, 1), true, "Home"},
      {"continue after a loss", Result(MatchResultType::Lose, 0, 1), false, "Continue"},
      {"continue after a win inside the world", Result(MatchResultType::Win, 0, 1), false, "Continue"},
      {"continue after the win that completes the world", Result(MatchResultType::Win, completing, 1), false, "Home"},
  };
  // The wait runs on real time: a frozen game clock does not hold it.
  engine::Time::SetTimeScale(0.0f);
  for (const Case& c : cases) {
    events.clear();
    panel->Open(c.request);
    EXPECT_TRUE(panel->HomeButton->IsActive() && panel->ContinueButton->IsActive()) << c.name;
    c.home ? panel->OnHomeButtonClicked() : panel->OnContinueButtonClicked();
    EXPECT_FALSE(panel->HomeButton->IsInteractable()) << c.name;
    sim.StepSeconds(0.25);
    EXPECT_TRUE(events.empty()) << c.name;
    sim.StepSeconds(0.1);
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.name;
    EXPECT_FALSE(panel->HomeButton->IsActive() || panel->ContinueButton->IsActive()) << c.name;
    panel->Close();
  }
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
