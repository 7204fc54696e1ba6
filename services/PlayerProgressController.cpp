/*
 * Turns game events into funnel steps that are opened and closed in the backend client's
 * QelGmPlayerProgress. A match start opens a level's step, a match end closes it, and a skip does
 * both at once. StopProgress is given only a name, so opening and closing must build the same name
 * for the same level. While the backend client has no progress object, the handlers do nothing.
 */
#include "services/PlayerProgressController.h"

#include <cstdio>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "flow/GameController.h"
#include "flow/GameOverPanel.h"
#include "flow/MatchResultType.h"
#include "flow/MatchStatistics.h"
#include "services/QelGmPlayerProgress.h"

namespace Game::Scripts::Controllers {
namespace {

using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmPlayerProgress;

constexpr const char* kGameStartStep = "GameStart";
constexpr int kGameStartStatus = 1;
constexpr int kSkippedStatus = 2;

}  // namespace

void PlayerProgressController::Initialize() {
  using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
  log_.Info("Player progress tracking begins.");
  Qelvane::Plugins::QelGameMaster::QelGmPlayerStats::DoAfterInitialized([this] { StartGameStartProgress(); });
  // Subscribed before the settings are asked for: matches started before the handshake are
  // followed too, and UnregisterFromEvents has something to drop if the settings turn tracking
  // off.
  RegisterEvents();
  QelGm::DoAfterInitialized(QelGm::InitializedAction(
      [this](const engine::json::Object&, const QelGmGameSettings& settings) {
        isTrackProgressActive_ = settings.TrackProgress();
        if (!isTrackProgressActive_) UnregisterFromEvents();
      }));
}

void PlayerProgressController::RegisterEvents() {
  GameController* hub = GameController::Instance();
  if (hub == nullptr) return;
  // Bound to the hub: its events end with it.
  newMatchStarted_ = hub->NewMatchStarted().Subscribe(hub->GetHandle(), [this] { OnNewMatchStarted(); });
  matchFinished_ = hub->MatchFinished().Subscribe(
      hub->GetHandle(), [this](const Models::MatchStatistics& statistics) { OnMatchFinished(statistics); });
  levelSkipped_ = Views::Panels::GameOverPanel::LevelSkipped().Subscribe([this] { OnLevelSkipped(); });
}

void PlayerProgressController::UnregisterFromEvents() {
  newMatchStarted_.Reset();
  matchFinished_.Reset();
  levelSkipped_.Reset();
}

// Level 7 gives L07 and 120 gives L120. Sixteen bytes hold even the longest int with its sign.
std::string PlayerProgressController::LevelStepName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "L%02d", level);
  return name;
}

void PlayerProgressController::StartGameStartProgress() {
  if (Qelvane::Models::QelPlayerData::GameStartTracked()) return;
  if (QelGmPlayerProgress* progress = QelGm::PlayerProgress()) progress->StartProgress(kGameStartStep);
}

void PlayerProgressController::OnNewMatchStarted() {
  QelGmPlayerProgress* progress = QelGm::PlayerProgress();
  if (progress == nullptr) return;
  // The stored flag lets this branch run once per installation. StartGameStartProgress checks the
  // same flag, so later runs do not open the step again.
  if (!Qelvane::Models::QelPlayerData::GameStartTracked()) {
    Qelvane::Models::QelPlayerData::SetGameStartTracked(true);
    progress->StopProgress(kGameStartStep, kGameStartStatus);
    log_.Debug("Game Start progress is sent.");
  }
  progress->StartProgress(LevelStepName(Models::PlayerData::Level()));
}

void PlayerProgressController::OnMatchFinished(const Models::MatchStatistics& statistics) {
  QelGmPlayerProgress* progress = QelGm::PlayerProgress();
  if (progress == nullptr) return;
  // A win has already raised the level by the time its result arrives.
  const bool won = statistics.MatchResult == Models::MatchResultType::Win;
  // Winning level 7 leaves Level() at 8, and 8 - 1 names L07, the step OnNewMatchStarted opened.
  // Without a win nothing is subtracted.
  const int level = Models::PlayerData::Level() - (won ? 1 : 0);
  progress->StopProgress(LevelStepName(level), static_cast<int>(statistics.MatchResult));
}

void PlayerProgressController::OnLevelSkipped() {
  QelGmPlayerProgress* progress = QelGm::PlayerProgress();
  if (progress == nullptr) return;
  const std::string step = LevelStepName(Models::PlayerData::Level());
  // Opened here rather than relying on an earlier match start, so the skip has a step of its own
  // to close.
  progress->StartProgress(step);
  progress->StopProgress(step, kSkippedStatus);
}

}  // namespace Game::Scripts::Controllers
