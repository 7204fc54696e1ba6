#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/CanvasLift.h"

namespace engine::ui {
class ContentSizeFitter;
class Image;
class Text;
}  // namespace engine::ui
namespace Qelvane::Plugins::QelNumber {
class QelNumber;
}

namespace Game::Scripts::UI {

/// The coin counter bound to the player's coins: while enabled it follows the balance and counts to each
/// new amount (1.5 s up, 0.5 s down, whole numbers with grouped digits), optionally lifted above the rest
/// of the screen while it counts. The scene content sets the public fields.
class CurrencyBehaviour : public engine::Component {
 public:
  /// Sorting order of the counter's canvas while a lifted count runs; in front of the screen.
  static constexpr int kLiftedSortingOrder = 1500;
  /// Seconds of real time between the end of a lifted count and the counter's return to its screen.
  static constexpr float kLiftEndDelay = 0.1f;

  /// The text that shows the amount.
  engine::Ref<engine::ui::Text> CurrencyText;
  /// The coin icon.
  engine::Ref<engine::ui::Image> CurrencyImage;
  /// The size fitter of the text's box.
  engine::Ref<engine::ui::ContentSizeFitter> TextContentSizeFitter;
  /// Count to the current coins when created or enabled, rather than show them at once.
  bool UpdateOnEnable = false;
  /// Lift the counter above the screen while it counts.
  bool UpdateSortingWhenAnimating = false;

  CurrencyBehaviour();
  ~CurrencyBehaviour() override;

  /// Shows coin at once: every queued and running count is dropped.
  void SetCurrency(float coin);
  /// Counts from the number's previous target to `to` (whole part) and remembers `to` as shown.
  virtual void UpdateCurrency(float to);
  /// Counts from `from` to `to` (whole parts); the amount remembered as shown stays.
  virtual void UpdateCurrency(float from, float to);
  /// Sets the coin icon's picture.
  void SetCurrencySprite(std::optional<engine::ui::Sprite> sprite);
  /// Whether the amount last shown and the current coins differ as whole numbers.
  bool IsUpdateNecessary() const;
  /// The amount last shown or counted to.
  float LastDisplayedCoin() const { return lastDisplayedCoin_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// Counts to the current coins; runs whenever the balance changes while the counter is enabled.
  virtual void OnCurrencyChanged();

  /// The animated number on the text; made on first use.
  Qelvane::Plugins::QelNumber::QelNumber& CurrencyQelNumber();

 private:
  /// Shows the current coins at once and remembers them as shown.
  void ShowCurrentCoins();
  /// Makes the whole part of coin the number's target and shows coin rounded.
  void ShowAtOnce(float coin);
  /// Drops every count; a lifted count cut short ends its lift as a finished one does.
  void ClearCounts();
  void LiftWhileCounting();
  void EndLiftSoon();
  void RebuildTextLayout();
  /// The key of the pending return from a lift, unique to this counter.
  std::string LiftEndKey() const;

  std::unique_ptr<Qelvane::Plugins::QelNumber::QelNumber> currencyQelNumber_;
  float lastDisplayedCoin_ = 0.0f;
  CanvasLift lift_;
  engine::Subscription currencyChanged_;
  engine::Subscription layoutOnFinish_;
  engine::Subscription liftOnFinish_;
};

}  // namespace Game::Scripts::UI
