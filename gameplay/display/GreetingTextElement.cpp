/*
 * Plays one praise burst by running several tweens side by side: the parent carries place, tilt
 * and growth, while the text inside it carries rise, sway and fade. Play first kills what the last
 * burst left running, restores the starting state recorded in OnCreate, then starts the new
 * tweens. The rise acts as the clock: its completion calls HideBurst, which ends the endless sway.
 * Particles run on their own tweens, at once or after a delay.
 */
#include "gameplay/display/GreetingTextElement.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "framework/coroutine/CoroutineController.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
namespace tween = engine::tween;

/// The fade takes the rise's last 30 %; the particles fade over 70 % of their growth.
constexpr float kTextFadeStart = 0.7f;
constexpr float kTextFadeShare = 0.3f;
constexpr float kParticleFadeStart = 0.3f;
constexpr float kParticleFadeShare = 0.7f;

/// Degrees from one vector to the other, counter-clockwise positive, in -180..180.
float SignedAngle(engine::ui::Vector2 from, engine::ui::Vector2 to) {
  // The cross product over the dot product gives the signed angle without normalising: from (1, 0)
  // to (0, 1) they are 1 and 0, hence 90 degrees; to (0, -1) it is -90.
  const float radians = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
  return radians * 180.0f / 3.14159265358979f;
}

}  // namespace

const std::vector<std::string>& GreetingTextElement::DefaultGreetingTerms() {
  // Built on the first call and shared afterwards; each element copies it into its own
  // GreetingTerms, so changing one element's terms leaves the others alone.
  static const std::vector<std::string> terms{
      "InGameTextsFetch/Amazing",   "InGameTextsFetch/Awesome", "InGameTextsFetch/Great",  "InGameTextsFetch/Nice",
      "InGameTextsFetch/Excellent", "InGameTextsFetch/Wow",     "InGameTextsFetch/Perfect"};
  return terms;
}

// Records the rest position and colour before a burst has moved or faded the text. Taken later,
// they would hold mid-animation values and each burst would start from there.
void GreetingTextElement::OnCreate() {
  if (engine::ui::RectTransform* rect = TextRect.Get()) defaultTextPosition_ = rect->GetTransform().LocalPosition();
  if (engine::ui::Text* text = GreetingText.Get()) defaultTextColor_ = text->GetColor();
}

void GreetingTextElement::OnDestroy() { KillTextTweens(); }

void GreetingTextElement::Play() {
  engine::ui::RectTransform* parent = TextParent.Get();
  engine::ui::RectTransform* rect = TextRect.Get();
  engine::ui::Text* text = GreetingText.Get();
  if (parent == nullptr || rect == nullptr || text == nullptr) return;
  // A new burst replaces the last one, whose endless sway would otherwise fight this one's.
  KillTextTweens();
  // KillTextTweens does not cover the parent, whose growth from the last burst would fight the
  // scale reset below.
  tween::KillTweensOf(parent->GetTransform());
  engine::Random& random = engine::Random::Global();

  if (engine::ui::RectTransform* area = SpawnArea.Get()) {
    const engine::ui::Rect bounds = area->GetRect();
    const engine::ui::Vector2 origin = area->AnchoredPosition();
    // The random offset is added to the area's own position: with an origin of 100 and bounds from
    // -50 to 50, x falls between 50 and 150.
    parent->SetAnchoredPosition({origin.x + random.Range(bounds.Min().x, bounds.Max().x),
                                 origin.y + random.Range(bounds.Min().y, bounds.Max().y)});
  }
  // HideBurst switched the text off at the end of the last burst.
  text->GetGameObject().SetActive(true);

  // The text leans away from the screen's centre.
  const engine::ui::Vector2 centre{static_cast<float>(static_cast<int>(engine::ui::UiScreen::Width()) / 2),
                                   static_cast<float>(static_cast<int>(engine::ui::UiScreen::Height()) / 2)};
  const float angle = SignedAngle(centre, parent->AnchoredPosition() - centre);
  parent->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -(angle + 180.0f)});

  // An empty list leaves the text's current wording, and no index is drawn from zero terms.
  if (!GreetingTerms.empty()) {
    const std::string& term = GreetingTerms[random.Next(static_cast<int>(GreetingTerms.size()))];
    text->SetText(engine::Localization::Current().TranslateOrName(term));
  }
  // The last burst left the text transparent, raised and its parent enlarged; colour, scale and
  // position all go back before the new tweens start from them.
  text->SetColor(defaultTextColor_);
  parent->GetTransform().SetLocalScale(DefaultScale);
  engine::Transform& textTransform = rect->GetTransform();
  textTransform.SetLocalPosition(defaultTextPosition_);

  // Loops without end between the rest position and the offset, so it needs HideBurst or the next
  // Play to stop it.
  if (Movement.x != 0.0f)
    tween::MoveLocalX(textTransform, defaultTextPosition_.x + Movement.x, HorizontalMovementDuration)
        .SetLoops(-1, tween::LoopType::Yoyo);
  engine::Ref<GreetingTextElement> self(this);
  // The callback holds a reference rather than a bare pointer and checks it, because the element
  // may be gone when the rise completes.
  tween::MoveLocalY(textTransform, defaultTextPosition_.y + Movement.y, VerticalMovementDuration).OnComplete([self] {
    if (GreetingTextElement* element = self.Get()) element->HideBurst();
  });
  // Delay and length add up to the whole rise: for 1 second the fade waits 0.7 and lasts 0.3,
  // reaching zero alpha just as HideBurst runs.
  tween::Fade(*text, &engine::ui::Text::GetColor, &engine::ui::Text::SetColor, 0.0f,
              kTextFadeShare * VerticalMovementDuration)
      .SetDelay(kTextFadeStart * VerticalMovementDuration);
  // OutBack shoots a little past LastScale before it settles there.
  tween::Scale(parent->GetTransform(), LastScale, ScaleDuration).SetEase(tween::Ease::OutBack);

  if (ParticleDelay > 0.0f)
    CoroutineController::DoAfterGivenTime(
        GetHandle(), ParticleDelay,
        [self] {
          if (GreetingTextElement* element = self.Get()) element->PlayParticles();
        },
        std::nullopt, false, true);
  else
    PlayParticles();
}

void GreetingTextElement::KillTextTweens() {
  if (engine::ui::Text* text = GreetingText.Get()) tween::KillTweensOf(*text);
  if (engine::ui::RectTransform* rect = TextRect.Get()) tween::KillTweensOf(rect->GetTransform());
}

// Does not restore colour, position or scale; Play does that when the next burst begins.
void GreetingTextElement::HideBurst() {
  if (engine::ui::RectTransform* rect = TextRect.Get()) tween::KillTweensOf(rect->GetTransform());
  if (engine::ui::Text* text = GreetingText.Get()) text->GetGameObject().SetActive(false);
  for (const engine::Ref<engine::ui::Image>& particle : ParticleImages)
    if (engine::ui::Image* image = particle.Get()) image->GetGameObject().SetActive(false);
}

void GreetingTextElement::PlayParticles() {
  for (const engine::Ref<engine::ui::Image>& particle : ParticleImages) {
    engine::ui::Image* image = particle.Get();
    if (image == nullptr) continue;
    // Tweens are tied to their target, so the image's fade and its transform's growth need
    // separate kills before a replay.
    tween::KillTweensOf(*image);
    tween::KillTweensOf(image->GetTransform());
    image->GetGameObject().SetActive(true);
    // Brings back the alpha that the previous fade took to zero.
    image->SetColor(engine::Color::White());
    tween::Scale(image->GetTransform(), LastScale, ParticleAnimationDuration);
    tween::Fade(*image, &engine::ui::Image::GetColor, &engine::ui::Image::SetColor, 0.0f,
                kParticleFadeShare * ParticleAnimationDuration)
        .SetDelay(kParticleFadeStart * VerticalMovementDuration);
  }
}

}  // namespace Game::Scripts::Views::Elements
