#pragma once

#include "economy/UpgradeItemElement.h"
#include "engine/base/Event.h"

namespace engine::ui {
class Slider;
}

namespace Game::Scripts::Views::Elements {

/// The rewarded upgrade popup's row: the offer's description and level bar. Once the video was watched it buys the
/// offer (for free) and animates the bar to the new level, widening it at the highest, and then says so.
class RewardedUpgradeElement : public UpgradeItemElement {
 public:
  /// Seconds the bar takes to a level below the highest.
  static constexpr float kBarStepSeconds = 0.5f;

  /// Raised once the bar has reached the level it was sent to.
  engine::EventView<> ProgressAnimationCompleted() { return progressAnimationCompleted_.View(); }

  /// The description and the level bar (authored).
  engine::Ref<engine::ui::Text> Description;
  engine::Ref<engine::ui::Slider> ProgressBar;
  engine::Ref<engine::ui::Text> ProgressText;
  /// The bar's width at the highest level, in canvas units.
  float SliderMaxSize = 353.0f;
  /// Seconds the bar takes to widen to the highest level.
  float MaxingAnimTime = 0.3f;

  /// Shows the offer with the bar at its level at once.
  void SetData(const Models::UpgradeData& viewData) override;
  /// Buys the shown offer; a buy that went through shows the offer after it and animates the bar there.
  void OnUpgradeConfirmed();

  /// Whether the shown offer is at its highest level.
  bool Maxed() const { return maxed_; }

 private:
  void Fill(const Models::UpgradeData& offer);
  void StepBar(int start, int target, bool animate);

  engine::Event<> progressAnimationCompleted_;
  bool maxed_ = false;
};

}  // namespace Game::Scripts::Views::Elements
