/*
 * Holds the shared steps for drawing and moving a level bar, with no state of its own. Fill sets
 * the range that IsFull later compares against, so it has to run before a level is tested. A value
 * move is tied to the slider and a widening to its rect, so each kind replaces only its own
 * predecessor.
 */
#include "economy/UpgradeLevelBar.h"

#include <cmath>
#include <string>
#include <utility>

#include "economy/UpgradeData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements::UpgradeLevelBar {
using engine::ui::RectTransform;

void Fill(engine::ui::Slider* bar, engine::ui::Text* progressText, const Models::UpgradeData& offer) {
  if (bar != nullptr) bar->SetMaxValue(static_cast<float>(offer.MaxLevel()));
  if (progressText != nullptr) {
    std::string text = std::to_string(offer.Level());
    text += "/";
    text += std::to_string(offer.MaxLevel());
    progressText->SetText(text);
  }
}

bool IsFull(const engine::ui::Slider* bar, float level) {
  // With a maximum of 5, a level of 4.995 counts as full and 4.9 does not.
  return bar == nullptr || std::fabs(level - bar->MaxValue()) <= kFullTolerance;
}

void MoveValue(engine::ui::Slider& bar, float target, float seconds, bool animate, std::function<void()> done) {
  engine::tween::KillTweensOf(bar);
  if (!animate) {
    bar.SetValue(target);
    // An empty function must not be called, since std::function throws then.
    if (done) done();
    return;
  }
  engine::ui::Slider* slider = &bar;
  engine::tween::To([slider] { return slider->Value(); }, [slider](float value) { slider->SetValue(value); }, target,
                    seconds)
      .SetTarget(bar)
      .OnComplete(std::move(done));
}

void Widen(engine::ui::Slider& bar, float width, float seconds, bool animate) {
  RectTransform* rect = &RectTransform::Of(bar.GetGameObject());
  // The width moves on the bar's rect, so that a value move does not stop a widening under way.
  engine::tween::KillTweensOf(*rect);
  if (!animate) {
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    return;
  }
  // The height is read again at each step, so a height changed during the widening is kept.
  engine::tween::To([rect] { return rect->SizeDelta().x; },
                    [rect](float x) { rect->SetSizeDelta({x, rect->SizeDelta().y}); }, width, seconds)
      .SetTarget(*rect);
}

}  // namespace Game::Scripts::Views::Elements::UpgradeLevelBar
