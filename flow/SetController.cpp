/*
 * Works out which outfit set the player or a bot wears by comparing the pack ids of the pieces.
 * Initialize hooks the worn and tried-on stats to CheckPlayerSet, which rebuilds the player's set
 * through GetPlayerSet and MakeSet and raises an event when its name differs from the stored one.
 * All state is static, and active_, set once in Initialize, decides whether the queries return
 * anything but an empty set.
 */
#include "flow/SetController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "economy/VipPackData.h"
#include "framework/stats/StatMap.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;

// Empty text counts as blank too, because all_of is true for an empty range. The cast is needed
// since isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

/// The tried-on id when something is tried on, else the worn one.
int Chosen(int tried, int worn) { return tried != PlayerData::InvalidCustomizationId ? tried : worn; }

}  // namespace

bool SetController::Enabled() { return PremiumShopController::IsInitialized; }

void SetController::Initialize() {
  if (Enabled()) {
    using Qelvane::Plugins::QelStats::FindStat;
    // The tokens are kept in statHooks_ so that Dispose can end all the subscriptions by clearing
    // it.
    for (const char* key : {"CurrentUniform", "CurrentHat", "CurrentBall"})
      statHooks_.push_back(FindStat(&PlayerData::Stats(), key).Changed().Subscribe([] { CheckPlayerSet(); }));
    for (const char* key : {"TryHatId", "TryBallId", "TryUniformId"})
      statHooks_.push_back(FindStat(&PlayerData::TmpStats(), key).Changed().Subscribe([] { CheckPlayerSet(); }));
    // Must be set before the check below, because GetPlayerSet returns an empty set while this is
    // false.
    active_ = true;
  }
  CheckPlayerSet();
}

// active_ and the stored set are left as they are, so the queries go on answering; just the change
// event stops following the stats.
void SetController::Dispose() { statHooks_.clear(); }

bool SetController::HasSetEquipped(const Models::UniformItemData* uniform, const Models::HatItemData* hat,
                                   const Models::BallItemData* ball) {
  // The blank test keeps two pieces that belong to no pack from matching through their equal empty
  // ids.
  if (uniform == nullptr || hat == nullptr || IsBlank(uniform->SetPieceOf) || uniform->SetPieceOf != hat->SetPieceOf)
    return false;
  // A null ball is left out of the comparison: jersey and hat of one pack are then enough, while a
  // ball of another pack breaks the set.
  return ball == nullptr || hat->SetPieceOf == ball->SetPieceOf;
}

Models::CustomizationsSet SetController::MakeSet(std::shared_ptr<const Models::UniformItemData> uniform,
                                                 std::shared_ptr<const Models::HatItemData> hat,
                                                 std::shared_ptr<const Models::BallItemData> ball) {
  // Pieces that form no set are still returned, with an empty name and default bonuses.
  if (!HasSetEquipped(uniform.get(), hat.get(), ball.get()))
    return Models::CustomizationsSet({}, std::move(uniform), std::move(ball), std::move(hat), {});
  std::string name = uniform->SetPieceOf;
  Models::SetBonuses bonuses;
  if (CustomizationController* customization = CustomizationController::Instance()) {
    // The first pack with this id supplies the bonuses. If none has it, the set keeps its name
    // with default bonuses.
    for (const auto& pack : customization->VipItems()) {
      if (pack->PackId != name) continue;
      bonuses = pack->SetBonuses;
      break;
    }
  }
  return Models::CustomizationsSet(std::move(name), std::move(uniform), std::move(ball), std::move(hat), bonuses);
}

Models::CustomizationsSet SetController::GetPlayerSet() {
  if (!active_) return {};
  CustomizationController* catalogues = CustomizationController::Instance();
  if (catalogues == nullptr) return {};
  // Each piece is chosen on its own, so a tried-on hat can complete a set with a worn jersey and
  // ball.
  return MakeSet(
      catalogues->GetCustomizationItem<Models::UniformItemData>(
          Chosen(PlayerData::TryUniformId(), PlayerData::CurrentUniform())),
      catalogues->GetCustomizationItem<Models::HatItemData>(Chosen(PlayerData::TryHatId(), PlayerData::CurrentHat())),
      catalogues->GetCustomizationItem<Models::BallItemData>(
          Chosen(PlayerData::TryBallId(), PlayerData::CurrentBall())));
}

Models::CustomizationsSet SetController::GetTeamSet(const Models::TeamData& team) {
  if (!active_) return {};
  return MakeSet(team.UniformData, team.HatData, nullptr);
}

void SetController::CheckPlayerSet() {
  Models::CustomizationsSet set = GetPlayerSet();
  // Only names are compared, so swapping pieces without a change of name raises nothing and leaves
  // currentSet_ with the earlier pieces. Going straight from one pack to another does raise, again
  // with true.
  if (set.SetName == currentSet_.SetName) return;
  // Stored before the event is raised, since the event's argument is read from it.
  currentSet_ = std::move(set);
  playerSetChanged_.Raise(currentSet_.IsNamed());
}

}  // namespace Game::Scripts::Controllers
