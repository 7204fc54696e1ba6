#pragma once

#include <functional>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Models {
class UpgradeData;
}

namespace Game::Scripts::Views::Elements {

/// The level bar the upgrade rows draw: its range and "level/max" text, and its moves to a new level. Every move
/// is a tween on the bar, so a row that goes away takes its moves with it.
namespace UpgradeLevelBar {

/// Within this of the bar's maximum a level counts as the full bar.
inline constexpr float kFullTolerance = 0.01f;

/// The bar's maximum is the offer's highest level and the text reads "level/max".
void Fill(engine::ui::Slider* bar, engine::ui::Text* progressText, const Models::UpgradeData& offer);
/// Whether the level is the bar's maximum (no bar counts as full).
bool IsFull(const engine::ui::Slider* bar, float level);
/// Moves the value to target over seconds, or at once when not animating; then calls done (at once when not
/// animating). An earlier move of the bar is stopped where it is.
void MoveValue(engine::ui::Slider& bar, float target, float seconds, bool animate, std::function<void()> done);
/// Widens the bar to width (its height unchanged) over seconds, or at once when not animating.
void Widen(engine::ui::Slider& bar, float width, float seconds, bool animate);

}  // namespace UpgradeLevelBar
}  // namespace Game::Scripts::Views::Elements
