#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::UI {

/// The world-progress bar of the main menu and the result screen: divided into one segment per win the
/// current world needs, filled by the wins scored in it, captioned with the player's level and marking the
/// reward point at the last divider. After a won match it animates one more win and announces the reward
/// point and a full bar, after which it starts empty with the next world's dividers. The scene content sets
/// the public fields.
class LevelBarElement : public engine::Component {
 public:
  /// Seconds from the start of an animation to its end: wait, grow, wait, fill, shrink.
  static constexpr float kAnimationDuration = 1.05f;

  /// Raised when a fill animation has ended, with the change in wins it showed.
  static engine::EventView<int> LevelBarAnimationFinished();
  /// Raised when an animation has filled the bar.
  static engine::EventView<> BarFilled();
  /// Raised first when an animation starts.
  static engine::EventView<> LevelingUp();
  /// Raised right after LevelingUp.
  static engine::EventView<> LevelBarAnimationStarted();
  /// Raised when the bar has filled, just before BarFilled: markers stop following and snap to the fill.
  static engine::EventView<> EndArrowSynched();
  /// Raised when an animation ends exactly on the reward point.
  static engine::EventView<> RewardPointReached();
  /// Whether the next one-win animation will end on the reward point; set by every SetValues.
  static inline bool RewardPointWillBeReached = false;

  /// The fill; its fill amount (0..1) is the progress in the world. Its rectangle holds the dividers.
  engine::Ref<engine::ui::Image> LevelBarFillImage;
  /// A second fill image, emptied when a result is applied.
  engine::Ref<engine::ui::Image> LevelBarFillImageMask;
  /// The reward marker under the last divider; hidden while there are no dividers.
  engine::Ref<engine::ui::Image> RewardIcon;
  /// The level caption.
  engine::Ref<engine::ui::Text> CurrentLevelText;
  /// The divider mark, built once per divider.
  std::shared_ptr<const engine::Template> SliceSpriteObject;
  /// The bar's root: shown by SetValues, hidden when the element is disabled, scaled by the animation.
  engine::Ref<engine::GameObject> LevelBarParentObject;

  /// Shows the bar for the player's level, the wins in the current world and that world.
  void SetValues(int playerLevel, int winCountAtCurrentWorld, int playerWorld);
  /// Empties the mask and animates a change of diff wins in the world given to SetValues.
  void ApplyResult(int diff);
  /// Animates the fill by diff wins of a world of nextProgress wins (kAnimationDuration seconds of scaled
  /// time), then raises the finishing events.
  void PlayLevelBarAnimation(int diff, int nextProgress);

  /// The front edge of the fill from the bar's centre, in the scaled bar's units; also stored.
  float ArrowPos();
  /// Stores an arrow position.
  void SetArrowPos(float position) { arrowPos_ = position; }
  /// Whether an animation runs: from its start until LevelBarAnimationFinished.
  bool IsAnimating() const { return isAnimating_; }

  /// Builds the dividers of a world under the fill (one fewer than its wins) and the reward icon at the
  /// last; nothing while dividers exist or for a world of fewer than 2 wins.
  void InstantiateSliceObjects(int world);
  /// Removes the dividers (at the end of the frame) and hides the reward icon.
  void DestroySliceObjects();

 protected:
  void OnDisable() override;

 private:
  /// The wins that complete the world, as the hub's table says; at least 1.
  int RequiredWins(int world) const;
  /// The end of an animation towards the fill endFill, in a world of nextProgress wins.
  void FinishAnimation(int diff, float endFill, int nextProgress);
  void ShowLevel(int level);
  /// The fill's rectangle, looked up again only when the fill is another object: a following arrow reads it
  /// every frame.
  const engine::ui::RectTransform& FillRect(const engine::ui::Image& fill);

  std::vector<engine::Ref<engine::GameObject>> sliceObjects_;
  engine::Ref<engine::ui::RectTransform> fillRect_;
  int playerWorld_ = 0;
  int playerLevel_ = 0;
  float arrowPos_ = 0.0f;
  bool isAnimating_ = false;
  Qelvane::Plugins::QelLog::QelLog log_{"LevelBarElement", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::UI
