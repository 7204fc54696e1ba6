#include "content/MatchPanelTemplates.h"

#include <vector>

#include "content/MatchDisplayTemplates.h"
#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameOverPanel.h"
#include "flow/InGamePanel.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using engine::GameObject;
using ::Game::Scripts::Views::Panels::GameOverPanel;
using ::Game::Scripts::Views::Panels::InGamePanel;

constexpr engine::Color kIndicatorColor{0.95f, 0.55f, 0.1f, 0.9f};
constexpr engine::ui::Vector2 kIndicatorSize{96.0f, 96.0f};
constexpr engine::ui::Vector2 kResultButtonSize{340.0f, 120.0f};

void AddBallIndicator(GameObject& root, InGamePanel& panel) {
  GameObject& indicator = parts::Centred(root, "BallIndicator", {0.0f, 0.0f}, kIndicatorSize);
  panel.BallIndicatorBackgroundImage = &parts::Paint(indicator, kIndicatorColor);
  panel.BallIndicatorDefaultColor = kIndicatorColor;
  GameObject& ball = parts::Centred(indicator, "Ball", {0.0f, 0.0f}, {64.0f, 64.0f});
  parts::Paint(ball, engine::Color::White()).SetSprite(engine::ui::Sprite{"ScorePip", {64.0f, 64.0f}});
  panel.BallIndicatorTransform = &engine::ui::RectTransform::Of(indicator);
  indicator.SetActive(false);
}

/// A result button whose click calls the panel's handler.
::Game::Scripts::Views::Elements::ButtonElement* AddResultButton(GameObject& root, GameOverPanel& panel,
                                                                 const char* name, float x, engine::Color color,
                                                                 const char* term, void (GameOverPanel::*handler)()) {
  GameObject& object = parts::Pinned(root, name, {0.5f, 0.0f}, {x, 150.0f}, kResultButtonSize);
  ::Game::Scripts::Views::Elements::ButtonElement& button = parts::CaptionButton(object, color, term, 52);
  button.CustomAction.AddPersistentListener(&panel, name, [ref = engine::Ref<GameOverPanel>(&panel), handler] {
    if (GameOverPanel* result = ref.Get()) (result->*handler)();
  });
  return &button;
}

}  // namespace

const engine::Template& InGamePanelTemplate() {
  static const MatchDisplayPieces pieces = MakeMatchDisplayPieces();
  static const engine::Template panel("InGamePanel", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<InGamePanel>();
    PlaceMatchDisplay(root, pieces);
    std::vector<Zintar::Scripts::Views::Elements::ScoreElement*> rows;
    root.GetComponentsInChildren(rows, true);
    for (size_t row = 0; row < rows.size() && row < view->ScoreElements.size(); ++row)
      view->ScoreElements[row] = rows[row];
    view->GoalTextBehaviour = root.GetComponentInChildren<::Game::Scripts::Behaviours::GoalAnimBehaviour>(true);
    if (auto* timeUp = root.GetComponentInChildren<::Game::Scripts::Behaviours::TimeUpAnimBehaviour>(true))
      view->TimesUpContainer = &timeUp->GetGameObject();
    AddBallIndicator(root, *view);
  });
  return panel;
}

const engine::Template& GameOverPanelTemplate() {
  static const engine::Template panel("GameOverPanel", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<GameOverPanel>();
    parts::Paint(parts::Cover(root, "Shade"), {0.0f, 0.0f, 0.0f, 0.35f}).SetRaycastTarget(true);
    view->HomeButton = AddResultButton(root, *view, "HomeButton", -200.0f, parts::kAsideColor,
                                       "InGameTextsFetch/HomeText", &GameOverPanel::OnHomeButtonClicked);
    view->ContinueButton = AddResultButton(root, *view, "ContinueButton", 200.0f, parts::kGoColor,
                                           "InGameTextsFetch/ContinueText", &GameOverPanel::OnContinueButtonClicked);
  });
  return panel;
}

}  // namespace Game::Zintar::Content
