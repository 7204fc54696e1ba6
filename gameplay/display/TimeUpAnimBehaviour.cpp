/*
 * Pulses a text up and back while enabled, then resets it for the next run.
 */
#include "gameplay/display/TimeUpAnimBehaviour.h"

#include "core/config/GameConfig.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Behaviours {

void TimeUpAnimBehaviour::OnEnable() {
  engine::ui::Text* text = TimeUpText.Get();
  if (text == nullptr) return;
  const float celebratingTime = Models::GameConfig::Instance().CelebratingTime;
  // The Yoyo loop plays the growth backwards: a celebration time of 2 seconds gives 1.5 up and 1.5
  // back.
  scaleTween_ = engine::tween::ScaleUniform(text->GetTransform(), 1.0f, 0.75f * celebratingTime)
                    .SetLoops(2, engine::tween::LoopType::Yoyo)
                    .SetEase(engine::tween::Ease::OutBack);
}

void TimeUpAnimBehaviour::OnDisable() {
  scaleTween_.Kill();
  if (engine::ui::Text* text = TimeUpText.Get()) {
    text->SetColor(engine::Color::White());
    // The tween starts from the current scale, so zero lets the next run grow from nothing.
    text->GetTransform().SetLocalScale(engine::Vector3(0.0f));
  }
}

}  // namespace Game::Scripts::Behaviours
