/*
 * Flashes a text's colour with a looping tween and restores the starting colour on disable.
 */
#include "gameplay/display/TutorialCountDownBehaviour.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Behaviours {
namespace {

constexpr float kFlashSeconds = 1.0f;
constexpr int kFlashes = 4;

}  // namespace

void TutorialCountDownBehaviour::OnCreate() {
  text_ = GetComponent<engine::ui::Text>();
  if (!text_) engine::Log::Error("TutorialCountDownBehaviour needs a Text on its object; it will not flash.");
}

void TutorialCountDownBehaviour::OnEnable() {
  engine::ui::Text* text = text_.Get();
  if (text == nullptr) return;
  // Read before the tween starts changing the colour, because OnDisable puts this value back.
  defaultColor_ = text->GetColor();
  // Restart makes each of the four loops jump back to the starting colour and run to white again
  // over one second.
  colorTween_ = engine::tween::ColorTo(*text, &engine::ui::Text::GetColor, &engine::ui::Text::SetColor,
                                       engine::Color::White(), kFlashSeconds)
                    .SetLoops(kFlashes, engine::tween::LoopType::Restart);
}

void TutorialCountDownBehaviour::OnDisable() {
  colorTween_.Kill();
  if (engine::ui::Text* text = text_.Get()) text->SetColor(defaultColor_);
}

}  // namespace Game::Scripts::Behaviours
