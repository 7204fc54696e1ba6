/*
 * Shows the match display in the scene and drives it from match events. One template is made on
 * creation, and each prepared match replaces the old display with a fresh copy of it. Goals,
 * kick-offs and the end of time act on the current copy through a weak reference and do nothing
 * when there is none. Disabling ends the event handling but leaves the display; destroying removes
 * it.
 */
#include "content/MatchSceneDisplay.h"

#include <vector>

#include "content/MatchDisplayTemplates.h"
#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/coroutine/CoroutineController.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Content {
namespace {

using ::Game::Scripts::Behaviours::GoalAnimBehaviour;
using ::Game::Scripts::Behaviours::TimeUpAnimBehaviour;
using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

}  // namespace

engine::GameObject* MatchSceneDisplay::Display() const { return display_.Get(); }

void MatchSceneDisplay::OnCreate() { template_ = MakeMatchDisplayTemplate(MakeMatchDisplayPieces()); }

// The callbacks capture this, so the subscriptions are kept in members that OnDisable clears.
// Without a scene controller the other three are still made, but they find no display to act on.
void MatchSceneDisplay::OnEnable() {
  SceneController* scene = SceneController::Instance();
  if (scene == nullptr) {
    engine::Log::Error("MatchSceneDisplay: no scene controller; no match display will be shown.");
  } else {
    prepared_ = scene->MatchPrepared().Subscribe([this] { OnMatchPrepared(); });
  }
  goalScored_ = MatchController::GoalScored().Subscribe(
      [this](Scripts::Behaviours::PlayerBehaviour& scorer) { OnGoalScored(scorer); });
  kickOffDone_ = MatchController::KickOffDone().Subscribe([this] { OnKickOffDone(); });
  timeUp_ = MatchController::TimeUp().Subscribe([this] { OnTimeUp(); });
}

void MatchSceneDisplay::OnDisable() {
  prepared_ = {};
  goalScored_ = {};
  kickOffDone_ = {};
  timeUp_ = {};
}

void MatchSceneDisplay::OnDestroy() { RemoveDisplay(); }

// Stops a waiting GOAL text before its display goes. Works with no display too, as on the first
// prepared match, and clears the reference at once so that later events cannot reach the old
// object.
void MatchSceneDisplay::RemoveDisplay() {
  CoroutineController::StopCoroutine(kGoalTextKey);
  if (engine::GameObject* display = display_.Get()) engine::Object::Destroy(display);
  display_ = {};
}

void MatchSceneDisplay::OnMatchPrepared() {
  RemoveDisplay();
  SceneController* scene = SceneController::Instance();
  auto* field = scene != nullptr ? scene->GameField() : nullptr;
  engine::GameObject* display = template_->Instantiate();
  display_ = engine::Ref<engine::GameObject>(display);
  // Both bots are indexed below, so a field with only one ends here. The display is already stored
  // by then and still shows its GOAL and time's-up texts.
  if (field == nullptr || field->Player() == nullptr || field->BotPlayers().size() < 2) {
    engine::Log::Error("MatchSceneDisplay: the prepared match has no field with three shooters; the score rows "
                       "show no team.");
    return;
  }
  std::vector<Scripts::Views::Elements::ScoreElement*> rows;
  display->GetComponentsInChildren(rows, true);
  const std::vector<Scripts::Behaviours::PlayerBehaviour*> bots = field->BotPlayers();
  // Same order as the rows are placed: player, first bot, second bot.
  const Scripts::Behaviours::PlayerBehaviour* shooters[kScoreRows] = {field->Player(), bots[0], bots[1]};
  for (size_t row = 0; row < rows.size() && row < kScoreRows; ++row) rows[row]->Set(shooters[row]->Data());
}

// A goal restarts the delay under the same key, so two goals in quick succession show the text
// once, timed from the second. The delayed step captures a copy of the reference instead of this,
// and checks it again when it runs.
void MatchSceneDisplay::OnGoalScored(Scripts::Behaviours::PlayerBehaviour&) {
  CoroutineController::StopCoroutine(kGoalTextKey);
  engine::GameObject* display = display_.Get();
  if (display == nullptr) return;
  CoroutineController::DoAfterGivenTime(
      display->GetHandle(), ::Game::Scripts::Models::GameConfig::Instance().GoalConfettiDelay,
      [display = display_] {
        if (engine::GameObject* shown = display.Get())
          if (auto* goal = shown->GetComponentInChildren<GoalAnimBehaviour>(true)) goal->GetGameObject().SetActive(true);
      },
      kGoalTextKey, true, true);
}

void MatchSceneDisplay::OnKickOffDone() {
  if (engine::GameObject* display = display_.Get())
    if (auto* goal = display->GetComponentInChildren<GoalAnimBehaviour>(true)) goal->KickOffReset();
}

// Nothing here switches the text off again; the next match's fresh copy starts with it off.
void MatchSceneDisplay::OnTimeUp() {
  if (engine::GameObject* display = display_.Get())
    if (auto* timeUp = display->GetComponentInChildren<TimeUpAnimBehaviour>(true)) timeUp->GetGameObject().SetActive(true);
}

}  // namespace Game::Zintar::Content
