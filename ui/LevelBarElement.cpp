/*
 * Shows the wins scored in a world as a filled bar cut by dividers and animates further wins.
 * SetValues stores the level and world, rebuilds the dividers and sets the fill; it must run
 * before ApplyResult, which takes the required wins from the stored world. The animation is one
 * tween sequence whose last step, FinishAnimation, raises the closing events and, when the bar is
 * full, empties it and lays out the next world's dividers. The events are static, so listeners are
 * not told which bar raised them.
 */
#include "ui/LevelBarElement.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"

namespace Game::Scripts::UI {
namespace {

using engine::Event;
using engine::EventView;

constexpr float kGrowDelay = 0.25f;
constexpr float kGrowTime = 0.15f;
constexpr float kGrownScale = 1.1f;
constexpr float kFillDelay = 0.05f;
constexpr float kFillTime = 0.5f;
constexpr float kShrinkTime = 0.1f;
/// How far the reward icon sits below its divider, in canvas units.
constexpr float kRewardIconDrop = 50.0f;
/// Fills this close count as the same point of the bar.
constexpr float kFillTolerance = 0.01f;

Event<int>& AnimationFinishedEvent() {
  static Event<int> event;
  return event;
}
Event<>& BarFilledEvent() {
  static Event<> event;
  return event;
}
Event<>& LevelingUpEvent() {
  static Event<> event;
  return event;
}
Event<>& AnimationStartedEvent() {
  static Event<> event;
  return event;
}
Event<>& EndArrowSynchedEvent() {
  static Event<> event;
  return event;
}
Event<>& RewardPointReachedEvent() {
  static Event<> event;
  return event;
}

/// Whether a fill stands on the reward point of a world of `required` wins: one win short of the end.
bool OnRewardPoint(float fill, int required) {
  // With 5 required wins the reward point is a fill of 0.8, since 0.8 + 0.2 - 1 = 0. The tolerance
  // absorbs float rounding; required must not be 0.
  return std::abs(fill + 1.0f / static_cast<float>(required) - 1.0f) < kFillTolerance;
}

void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (engine::ui::Image* found = image.Get()) found->GetGameObject().SetActive(shown);
}

}  // namespace

EventView<int> LevelBarElement::LevelBarAnimationFinished() { return AnimationFinishedEvent().View(); }
EventView<> LevelBarElement::BarFilled() { return BarFilledEvent().View(); }
EventView<> LevelBarElement::LevelingUp() { return LevelingUpEvent().View(); }
EventView<> LevelBarElement::LevelBarAnimationStarted() { return AnimationStartedEvent().View(); }
EventView<> LevelBarElement::EndArrowSynched() { return EndArrowSynchedEvent().View(); }
EventView<> LevelBarElement::RewardPointReached() { return RewardPointReachedEvent().View(); }

void LevelBarElement::SetValues(int playerLevel, int winCountAtCurrentWorld, int playerWorld) {
  playerLevel_ = playerLevel;
  playerWorld_ = playerWorld;
  ShowLevel(playerLevel);
  const int required = RequiredWins(playerWorld);
  log_.Debug("player level :" + std::to_string(playerLevel), "SetValues");
  // The old dividers go first, because InstantiateSliceObjects does nothing while the list still
  // holds any.
  DestroySliceObjects();
  InstantiateSliceObjects(playerWorld_);
  // 3 wins of 5 give 0.6; one more win adds 0.2 and reaches 0.8, the reward point, so the flag
  // below becomes true. RequiredWins returns at least 1, which keeps the division defined.
  const float progress = static_cast<float>(winCountAtCurrentWorld) / static_cast<float>(required);
  if (engine::ui::Image* fill = LevelBarFillImage.Get()) fill->SetFillAmount(progress);
  // One more win lands on the reward point when the wins are two short of the world's end.
  RewardPointWillBeReached = OnRewardPoint(progress + 1.0f / static_cast<float>(required), required);
  if (engine::GameObject* root = LevelBarParentObject.Get()) root->SetActive(true);
}

void LevelBarElement::ApplyResult(int diff) {
  log_.Debug("diff:" + std::to_string(diff), "OnplayerWinCountDecided");
  if (engine::ui::Image* mask = LevelBarFillImageMask.Get()) mask->SetFillAmount(0.0f);
  PlayLevelBarAnimation(diff, RequiredWins(playerWorld_));
}

void LevelBarElement::PlayLevelBarAnimation(int diff, int nextProgress) {
  std::string message = "diff:";
  message += std::to_string(diff);
  message += " nextprogress:";
  message += std::to_string(nextProgress);
  log_.Debug(message, "LevelBarAnimation");
  isAnimating_ = true;
  if (nextProgress < 1) {
    std::string error = "A level bar was asked to animate towards a world of ";
    error += std::to_string(nextProgress);
    error += " wins; animating as if it needed 1.";
    engine::Log::Error(error);
    nextProgress = 1;
  }
  engine::ui::Image* fill = LevelBarFillImage.Get();
  const float current = fill != nullptr ? fill->FillAmount() : 0.0f;
  // diff counts wins, so it is turned into a share of the bar: from 0.6, 1 win of 5 ends at 0.8.
  const float endFill = current + static_cast<float>(diff) / static_cast<float>(nextProgress);
  LevelingUpEvent().Raise();
  AnimationStartedEvent().Raise();

  engine::tween::Sequence sequence = engine::tween::NewSequence();
  engine::GameObject* root = LevelBarParentObject.Get();
  sequence.AppendInterval(kGrowDelay);
  // Here and below, a missing root or fill is replaced by an interval of the same length, so the
  // finishing callback comes at the same time whichever objects are present.
  if (root != nullptr) {
    sequence.Append(engine::tween::ScaleUniform(root->GetTransform(), kGrownScale, kGrowTime)
                        .SetEase(engine::tween::Ease::OutBack));
  } else {
    sequence.AppendInterval(kGrowTime);
  }
  sequence.AppendInterval(kFillDelay);
  if (fill != nullptr) {
    sequence.Append(engine::tween::Fill(*fill, &engine::ui::Image::FillAmount, &engine::ui::Image::SetFillAmount,
                                        endFill, kFillTime));
  } else {
    sequence.AppendInterval(kFillTime);
  }
  if (root != nullptr) {
    sequence.Append(
        engine::tween::ScaleUniform(root->GetTransform(), 1.0f, kShrinkTime).SetEase(engine::tween::Ease::OutBack));
  } else {
    sequence.AppendInterval(kShrinkTime);
  }
  sequence.AppendCallback([this, diff, endFill, nextProgress] { FinishAnimation(diff, endFill, nextProgress); });
  sequence.SetTarget(*this);
}

void LevelBarElement::FinishAnimation(int diff, float endFill, int nextProgress) {
  // Cleared before the events, so a listener that asks IsAnimating already gets false.
  isAnimating_ = false;
  AnimationFinishedEvent().Raise(diff);
  // The bar only ever animates one won match, and that win is a level up.
  ShowLevel(playerLevel_ + 1);
  // Tested on the computed end fill, not on the image, so it is decided even without a fill image.
  if (OnRewardPoint(endFill, nextProgress)) RewardPointReachedEvent().Raise();
  engine::ui::Image* fill = LevelBarFillImage.Get();
  if (fill == nullptr || fill->FillAmount() < 1.0f) return;
  // Emptied before the events are raised, so a listener that reads ArrowPos now gets the bar's
  // left end.
  fill->SetFillAmount(0.0f);
  EndArrowSynchedEvent().Raise();
  BarFilledEvent().Raise();
  DestroySliceObjects();
  // playerWorld_ itself stays as it was; the next SetValues stores the new world.
  InstantiateSliceObjects(playerWorld_ + 1);
}

float LevelBarElement::ArrowPos() {
  const engine::ui::Image* fill = LevelBarFillImage.Get();
  const engine::GameObject* root = LevelBarParentObject.Get();
  // Without a fill or a root the last stored position is returned.
  if (fill == nullptr || root == nullptr) return arrowPos_;
  // The root's scale is included, so the position keeps up while the animation grows the bar.
  // Width 400, scale 1.1 and fill 0.75 give 440 * 0.75 - 220 = 110, right of the centre.
  const float scaledWidth = FillRect(*fill).GetRect().width * root->GetTransform().LocalScale().x;
  arrowPos_ = scaledWidth * fill->FillAmount() - scaledWidth * 0.5f;
  return arrowPos_;
}

const engine::ui::RectTransform& LevelBarElement::FillRect(const engine::ui::Image& fill) {
  const engine::ui::RectTransform* rect = fillRect_.Get();
  // The cached rectangle counts only while it sits on the same object as the fill, so assigning
  // another fill image refreshes it.
  if (rect != nullptr && &rect->GetGameObject() == &fill.GetGameObject()) return *rect;
  engine::ui::RectTransform& found = fill.GetRectTransform();
  fillRect_ = &found;
  return found;
}

void LevelBarElement::InstantiateSliceObjects(int world) {
  if (!sliceObjects_.empty()) return;
  engine::ui::Image* fill = LevelBarFillImage.Get();
  if (fill == nullptr || SliceSpriteObject == nullptr) return;
  const int required = RequiredWins(world);
  const float width = fill->GetRectTransform().GetRect().width;
  for (int a = 1; a < required; ++a) {
    engine::GameObject* slice = SliceSpriteObject->Instantiate(&fill->GetGameObject());
    slice->SetActive(true);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*slice);
    // Positions are measured from the fill's centre: with width 500 and 5 wins, the first divider
    // lies at 100 - 250 = -150 and the fourth at 400 - 250 = 150.
    rect.SetAnchoredPosition({width * static_cast<float>(a) / static_cast<float>(required) - width / 2.0f, 0.0f});
    sliceObjects_.emplace_back(slice);
    // The last divider stands at (required - 1) / required of the width, the same point
    // OnRewardPoint tests for. A world of 1 win never gets here, so its icon stays hidden.
    if (a == required - 1) {
      if (engine::ui::Image* icon = RewardIcon.Get()) {
        icon->GetGameObject().SetActive(true);
        icon->GetTransform().SetLocalPosition(slice->GetTransform().LocalPosition() -
                                              engine::Vector3(0.0f, kRewardIconDrop, 0.0f));
      }
    }
  }
}

void LevelBarElement::DestroySliceObjects() {
  for (const engine::Ref<engine::GameObject>& slice : sliceObjects_) engine::Object::Destroy(slice.Get());
  // Emptied at once, although the objects live until the end of the frame, so a new set can be
  // built right away.
  sliceObjects_.clear();
  SetShown(RewardIcon, false);
}

void LevelBarElement::OnDisable() {
  if (engine::GameObject* root = LevelBarParentObject.Get()) root->SetActive(false);
}

int LevelBarElement::RequiredWins(int world) const {
  const Controllers::GameController* hub = Controllers::GameController::Instance();
  // Without a hub the count is quietly 1; a table value below 1 is logged and also becomes 1,
  // because callers divide by the result.
  const int required = hub != nullptr ? hub->GetRequiredWinCountForWorld(world) : 1;
  if (required >= 1) return required;
  std::string error = "World ";
  error += std::to_string(world);
  error += " needs ";
  error += std::to_string(required);
  error += " wins by the required-wins table; the level bar counts it as 1.";
  engine::Log::Error(error);
  return 1;
}

void LevelBarElement::ShowLevel(int level) {
  if (engine::ui::Text* caption = CurrentLevelText.Get()) caption->SetText("LEVEL " + std::to_string(level));
}

}  // namespace Game::Scripts::UI
