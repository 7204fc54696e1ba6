/*
 * Plays a short banner when the human player's shooter enters a stage. The static stage event
 * leads to a filter on the scene's own player, then the "n/m" text goes into a global parameter,
 * and last the banner is translated and animated. Independent tweens drive the scale, the text
 * colour, the outline and the shadow, so both a new banner and switching off have to stop each of
 * them. The shadow's tween is kept as a member, while the others are found through their targets.
 */
#include "gameplay/display/ZintarStageElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Zintar::Scripts::Views::Elements {
namespace {

using Controllers::GameplayStagesController;
using ::Game::Scripts::Controllers::SceneController;
namespace tween = engine::tween;

constexpr float kStartScale = 0.6f;
constexpr float kEndScale = 1.2f;
constexpr float kGrowSeconds = 0.5f;
// Equal to kGrowSeconds, so fading starts as the growth ends: outline and shadow are gone at 0.5 +
// 0.5 = 1.0 seconds, the text at 0.5 + 0.7 = 1.2.
constexpr float kFadeDelay = 0.5f;
constexpr float kTextFadeSeconds = 0.7f;
constexpr float kEffectFadeSeconds = 0.5f;

}  // namespace

void ZintarStageElement::OnEnable() {
  GameplayStagesController::ShooterEnteredStage().Subscribe(this, &ZintarStageElement::OnShooterEnteredStage);
}

void ZintarStageElement::OnDisable() {
  GameplayStagesController::ShooterEnteredStage().Unsubscribe(this, &ZintarStageElement::OnShooterEnteredStage);
  shadowTween_.Kill();
  if (engine::ui::Outline* outline = TextOutline.Get()) tween::KillTweensOf(*outline);
  if (engine::ui::Text* text = StageText.Get()) {
    tween::KillTweensOf(*text);
    tween::KillTweensOf(text->GetTransform());
  }
}

void ZintarStageElement::OnShooterEnteredStage(const Models::ShooterStageModel& placement, bool) {
  Log.Debug("Player Ready To Shoot");
  SceneController* scene = SceneController::Instance();
  // The null test keeps a placement without a player from matching a scene without one.
  if (scene == nullptr || placement.GetPlayer() == nullptr || placement.GetPlayer() != scene->Player()) return;
  const ::Game::Scripts::Controllers::MatchController* match = scene->Match();
  const ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = scene->GameField();
  if (match == nullptr || field == nullptr) return;
  const ::Game::Scripts::Models::MatchStatistics statistics = match->MatchStatistics();
  // The parameter is set before PlayBanner because the term is translated there. Two goals in a
  // field of five live stages give "3/5".
  SetStageParameter(statistics.ScoreOf(statistics.PlayerData) + 1, static_cast<int>(field->Stages().size()));
  Log.Debug("Displaying Zintar Stage Animation");
  PlayBanner();
}

void ZintarStageElement::SetStageParameter(int stage, int stageCount) {
  ::Game::Scripts::Controllers::GameController* root = ::Game::Scripts::Controllers::GameController::Instance();
  engine::GlobalTextParameters* parameters = root != nullptr ? root->GlobalTextParameters() : nullptr;
  // Without a game root the parameter keeps its old value and the banner still plays.
  if (parameters == nullptr) return;
  std::string text = std::to_string(stage);
  text += '/';
  text += std::to_string(stageCount);
  parameters->SetParameterValue(kStageParameter, std::move(text));
}

void ZintarStageElement::PlayBanner() {
  engine::ui::Text* text = StageText.Get();
  if (text == nullptr) return;
  engine::ui::Shadow* shadow = TextShadow.Get();
  engine::ui::Outline* outline = TextOutline.Get();
  // A banner still fading is replaced by the new one.
  shadowTween_.Kill();
  tween::KillTweensOf(*text);
  // Scale tweens target the transform, not the text, so they need a kill of their own.
  tween::KillTweensOf(text->GetTransform());
  if (outline != nullptr) tween::KillTweensOf(*outline);

  // A finished fade leaves text, shadow and outline transparent and the object inactive, so all
  // are reset before the new tweens start.
  text->SetColor(engine::Color::White());
  if (shadow != nullptr) shadow->SetEffectColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  if (outline != nullptr) outline->SetEffectColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  text->SetText(engine::Localization::Current().TranslateOrName(kStageTerm));
  text->GetTransform().SetLocalScale(engine::Vector3(kStartScale));
  text->GetGameObject().SetActive(true);

  tween::ScaleUniform(text->GetTransform(), kEndScale, kGrowSeconds);
  // The callback holds a reference rather than a raw pointer, and looks it up again when the fade
  // ends, over a second later.
  engine::Ref<engine::ui::Text> textRef(text);
  tween::Fade(*text, &engine::ui::Text::GetColor, &engine::ui::Text::SetColor, 0.0f, kTextFadeSeconds)
      .SetDelay(kFadeDelay)
      .OnComplete([textRef] {
        if (engine::ui::Text* faded = textRef.Get()) faded->GetGameObject().SetActive(false);
      });
  if (outline != nullptr)
    tween::Fade(*outline, &engine::ui::Outline::EffectColor, &engine::ui::Outline::SetEffectColor, 0.0f,
                kEffectFadeSeconds)
        .SetDelay(kFadeDelay)
        .SetEase(tween::Ease::OutCubic);
  if (shadow != nullptr) {
    engine::Ref<engine::ui::Shadow> shadowRef(shadow);
    shadowTween_ = tween::Value(1.0f, 0.0f, kEffectFadeSeconds,
                                [shadowRef](float alpha) {
                                  if (engine::ui::Shadow* effect = shadowRef.Get()) {
                                    // The current colour is read at each step so that only its
                                    // alpha changes.
                                    engine::Color color = effect->EffectColor();
                                    color.a = alpha;
                                    effect->SetEffectColor(color);
                                  }
                                })
                       .SetDelay(kFadeDelay)
                       .SetEase(tween::Ease::OutCubic)
                       .SetTarget(*shadow);
  }
}

}  // namespace Game::Zintar::Scripts::Views::Elements
