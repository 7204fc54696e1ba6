#include "flow/GameController.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "flow/SetController.h"
#include "flow/TutorialController.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Scripts::Controllers {
namespace {

std::optional<int> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

GameController* GameController::Instance() {
  static engine::Ref<GameController> instance;
  if (!instance) instance = engine::Engine::Current().GetScene().FindFirstActive<GameController>();
  if (!instance)
    engine::Log::Error("An instance of " + engine::TypeName<GameController>() +
                       " is needed in the scene, but there is none.");
  return instance.Get();
}

int GameController::GetRequiredWinCountForWorld(int world) const {
  for (size_t i = 0; i + 1 < requiredWinThresholds_.size(); ++i)
    if (world < requiredWinThresholds_[i + 1].StartWorld) return requiredWinThresholds_[i].Wins;
  return requiredWinThresholds_.back().Wins;
}

void GameController::InitializeRequiredWinThresholds(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  std::vector<WinThreshold> thresholds;
  for (std::string_view piece : Split(compact, ',')) {
    const std::vector<std::string_view> parts = Split(piece, ':');
    std::optional<int> startWorld = ParseInt(parts[0]);
    std::optional<int> wins = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
    if (!startWorld || !wins) {
      engine::Log::Error("Required Win Thresholds cannot be updated from Remote Settings, Using the defaults.");
      return;
    }
    thresholds.push_back({*startWorld, *wins});
  }
  requiredWinThresholds_ = std::move(thresholds);
}

void GameController::FireAdRecoveryEvent() {
  Log.Debug("Ad events missed. But game recovered.");
  gameRecoveredAfterAd_.Raise();
}

void GameController::AddCoin(float amount) {
  const float added = std::fabs(amount);
  Models::PlayerData::SetCurrencyAmount(Models::PlayerData::CurrencyAmount() + added);
  coinAdded_.Raise(added);
}

void GameController::StartGame() {
  SceneController* scene = SceneController::Instance();
  MatchController* match = scene != nullptr ? scene->Match() : nullptr;
  if (match == nullptr) {
    engine::Log::Error("GameController: there is no prepared match to start.");
    return;
  }
  match->PrepareMatch();
  match->StartMatch();
  Zintar::Scripts::Controllers::GameplayStagesController::StartMatch();
}

void GameController::OnCreate() {
  GameBaseController::OnCreate();
  DoAfterInitialized([this] { OnInitialize(); });
}

void GameController::OnDestroy() {
  GameBaseController::OnDestroy();
  SetController::Dispose();
}

void GameController::OnQuit() {
  Terminating = true;
  GameBaseController::OnQuit();
}

void GameController::OnInitialize() {
  UpgradeController::Initialize();
  TutorialController::Initialize();
  SetController::Initialize();
  InitializeRequiredWinThresholds(Models::GameConfig::Instance().RequiredWinThresholds);
  Models::PlayerData::RollOverFinishedWorld();
}

}  // namespace Game::Scripts::Controllers
