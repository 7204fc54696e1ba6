/*
 * Drives an animated number that is created once, on first need, and advanced every frame.
 */
#include "ui/RewardIncrementBehaviour.h"

#include "engine/ui/Text.h"
#include "framework/number/QelNumber.h"
#include "ui/CoinNumber.h"

namespace Game::Scripts::UI {

RewardIncrementBehaviour::RewardIncrementBehaviour() = default;

RewardIncrementBehaviour::~RewardIncrementBehaviour() = default;

void RewardIncrementBehaviour::OnCreate() { MakeNumber(); }

void RewardIncrementBehaviour::OnUpdate() {
  if (currencyQelNumber_) currencyQelNumber_->Update();
}

void RewardIncrementBehaviour::SetEarnedCoin(float earnedCoin) {
  // Makes the number if OnCreate has not run yet, since its formatter is needed below.
  MakeNumber();
  if (engine::ui::Text* text = IncrementedRewardText.Get())
    text->SetText(currencyQelNumber_->Formatter()(static_cast<double>(earnedCoin)));
}

void RewardIncrementBehaviour::UpdateCurrency(float from, float to) {
  if (!currencyQelNumber_) return;
  // Order matters: old counts are dropped first so they cannot go on changing the value, then the
  // start is set, and only then does the new count leave from it.
  currencyQelNumber_->ClearAllAnimations();
  currencyQelNumber_->SetCurrent(WholeCoins(from));
  currencyQelNumber_->ChangeTo(WholeCoins(to));
}

void RewardIncrementBehaviour::MakeNumber() {
  if (!currencyQelNumber_) currencyQelNumber_ = MakeCoinNumber(IncrementedRewardText.Get());
}

}  // namespace Game::Scripts::UI
