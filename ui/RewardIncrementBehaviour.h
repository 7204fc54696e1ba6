#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace Qelvane::Plugins::QelNumber {
class QelNumber;
}

namespace Game::Scripts::UI {

/// A counter of an earned amount (coins or league points on the result screen) that its owner drives:
/// counts take 1.5 s up and 0.5 s down and show whole numbers with grouped digits. The scene content sets
/// the text.
class RewardIncrementBehaviour : public engine::Component {
 public:
  /// The text that shows the amount.
  engine::Ref<engine::ui::Text> IncrementedRewardText;

  RewardIncrementBehaviour();
  ~RewardIncrementBehaviour() override;

  /// Shows the earned amount at once; the number's target stays as it was.
  void SetEarnedCoin(float earnedCoin);
  /// Drops every count and counts from `from` to `to` (whole parts); nothing before the counter was created.
  void UpdateCurrency(float from, float to);
  /// The animated number, or null before the counter was created; its owner drops its counts when the
  /// screen closes. Valid while the counter lives.
  Qelvane::Plugins::QelNumber::QelNumber* GetQelNumber() const { return currencyQelNumber_.get(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void MakeNumber();

  std::unique_ptr<Qelvane::Plugins::QelNumber::QelNumber> currencyQelNumber_;
};

}  // namespace Game::Scripts::UI
