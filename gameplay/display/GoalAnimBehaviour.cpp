/*
 * Runs the goal celebration from the component's activation: confetti, a grow-and-shrink tween and
 * an endless flash, each tween held in a member so that it can be killed. Reset is the shared way
 * back to rest, reached both from OnDisable and from KickOffReset. The grow tween starts from
 * whatever scale the text has, so it relies on the zero scale that Reset leaves behind.
 */
#include "gameplay/display/GoalAnimBehaviour.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Behaviours {
namespace {

constexpr const char* kGoalTerm = "InGameTextsFetch/GoalText";
/// The flash goes toward white at 191/255 alpha, 15 blinks a second.
constexpr float kFlashAlpha = 191.0f / 255.0f;
constexpr float kFlashSeconds = 1.0f;
constexpr float kFlashCount = 15.0f;

}  // namespace

void GoalAnimBehaviour::KickOffReset() {
  // Switching the object off may reach Reset again through OnDisable; a second pass ends in the
  // same state.
  Reset();
  GetGameObject().SetActive(false);
}

void GoalAnimBehaviour::OnEnable() {
  for (const engine::Ref<engine::ParticleSystem>& confetti : Confetti)
    if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
  engine::ui::Text* text = GoalText.Get();
  // The confetti has already been started here, so a missing text costs only the text animation.
  if (text == nullptr) return;
  text->SetText(engine::Localization::Current().TranslateOrName(kGoalTerm));
  // Two yoyo halves of the celebration: it grows, then shrinks back before the celebration ends.
  const float celebratingTime = Models::GameConfig::Instance().CelebratingTime;
  // With a celebration of 3 seconds each half lasts 1.5: scale 0 to 1, then back to 0.
  scaleTween_ = engine::tween::ScaleUniform(text->GetTransform(), 1.0f, 0.5f * celebratingTime)
                    .SetLoops(2, engine::tween::LoopType::Yoyo)
                    .SetEase(engine::tween::Ease::OutBack);
  // Loops without end, so only the kill in Reset stops it.
  flashTween_ = engine::tween::ColorTo(*text, &engine::ui::Text::GetColor, &engine::ui::Text::SetColor,
                                       engine::Color{1.0f, 1.0f, 1.0f, kFlashAlpha}, kFlashSeconds)
                    .SetEase(engine::tween::Ease::Flash, kFlashCount)
                    .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void GoalAnimBehaviour::OnDisable() { Reset(); }

void GoalAnimBehaviour::Reset() {
  // The tweens go first; a live one would write over the colour and scale set below.
  scaleTween_.Kill();
  flashTween_.Kill();
  if (engine::ui::Text* text = GoalText.Get()) {
    text->SetColor(engine::Color::White());
    text->GetTransform().SetLocalScale(engine::Vector3(0.0f));
  }
}

}  // namespace Game::Scripts::Behaviours
