/*
 * Runs the tutorial steps in list order, skipping those whose ids are stored as completed.
 * Initialize either checks at once or waits for the main menu, StartCheck starts the first open
 * step, and each completion leads through OnTutorialCompleted to the next StartTutorial until none
 * is left. The progress is static, while the list of steps belongs to the scene's instance, which
 * is looked up anew each time.
 */
#include "flow/TutorialController.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "engine/base/Log.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Controllers {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Models::PlayerData;

bool IsDone(const Views::Elements::TutorialElement& step) {
  return PlayerData::CompletedTutorials().Contains(step.GetId());
}

}  // namespace

void TutorialController::Initialize() {
  if (!Models::GameConfig::Instance().UpgradesEnabled) return;
  nav::PanelManager* panels = nav::Nav::Panel();
  if (panels == nullptr) {
    engine::Log::Error("TutorialController: there is no panel manager, so no tutorial step can start.");
  } else if (panels->CompareActiveContentType(nav::Nav::kMainMenuPanel)) {
    StartCheck();
  } else {
    mainMenuOpened_ = panels->Opened().Subscribe([](const std::string& contentType) {
      if (contentType == nav::Nav::kMainMenuPanel) StartCheck();
    });
  }
  initialized_ = true;
}

TutorialController::TutorialElement* TutorialController::GetFirstAvailableTutorial() const {
  for (const engine::Ref<TutorialElement>& ref : Tutorials) {
    TutorialElement* step = ref.Get();
    // References that no longer lead to a step are passed over, so they do not block the ones
    // after them.
    if (step != nullptr && !IsDone(*step)) return step;
  }
  return nullptr;
}

// A step in progress still counts, as its id is stored on completion.
int TutorialController::AvailableTutorialCount() const {
  return static_cast<int>(
      std::count_if(Tutorials.begin(), Tutorials.end(), [](const engine::Ref<TutorialElement>& ref) {
        const TutorialElement* step = ref.Get();
        return step != nullptr && !IsDone(*step);
      }));
}

void TutorialController::StartCheck() {
  // Returning here or below leaves the main menu subscription in place, so the next opening tries
  // again.
  if (!UpgradeController::Enabled()) return;
  TutorialController* controller = Instance();
  TutorialElement* step = controller != nullptr ? controller->GetFirstAvailableTutorial() : nullptr;
  if (step == nullptr) return;
  // Dropped before the step starts, so that reopening the main menu during the step cannot start
  // it a second time.
  mainMenuOpened_.Reset();
  StartTutorial(step);
  enabled_ = true;
}

void TutorialController::StartTutorial(TutorialElement* step) {
  // Null arrives here when the last step is done, and ends the chain.
  if (step == nullptr) return;
  // Set before Initiate because both callbacks ignore a step that is not the current one, even if
  // it reports during that call.
  current_ = step;
  tutorialInProgress_ = true;
  waitingForTutorial_.Raise(*step);
  step->Initiate(&TutorialController::OnTutorialStarted, &TutorialController::OnTutorialCompleted);
}

void TutorialController::OnTutorialStarted(TutorialElement& step) {
  if (current_.Get() != &step) return;
  tutorialActive_ = true;
  tutorialStarted_.Raise(step);
}

void TutorialController::OnTutorialCompleted(TutorialElement& step) {
  // A step that reports again after it completed must not store its id twice or start a second chain.
  if (current_.Get() != &step) return;
  current_ = {};
  tutorialActive_ = false;
  tutorialInProgress_ = false;
  // Stored before the next step is looked up; otherwise the search would return this same step
  // again.
  PlayerData::CompletedTutorials().Add(step.GetId());
  tutorialCompleted_.Raise(step);
  TutorialController* controller = Instance();
  // Runs after the completed handlers, so they hear of this step's end before the waiting handlers
  // hear of the next. With A just completed, B done earlier and C open, C starts.
  if (controller != nullptr) StartTutorial(controller->GetFirstAvailableTutorial());
}

}  // namespace Game::Scripts::Controllers
