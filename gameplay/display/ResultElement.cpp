#include "gameplay/display/ResultElement.h"

#include "engine/tween/TweenShortcuts.h"

namespace Game::Scripts::Views::Elements {
namespace {

constexpr float kDelaySeconds = 0.3f;
constexpr float kPopSeconds = 0.3f;

}  // namespace

void ResultElement::OnEnable() {
  GetTransform().SetLocalScale(engine::Vector3(0.0f));
  // Result screens open over a paused game, so the pop runs on real time.
  popTween_ = engine::tween::ScaleUniform(GetTransform(), 1.0f, kPopSeconds)
                  .SetDelay(kDelaySeconds)
                  .SetEase(engine::tween::Ease::OutQuad)
                  .SetUpdate(true);
}

void ResultElement::OnDisable() { popTween_.Kill(); }

}  // namespace Game::Scripts::Views::Elements
