/*
 * Runs a press through the states Idle, AnimatingDown, Down and AnimatingUp: pointer events start
 * the moves and tween completions advance the state. The moves are relative, so the image finds
 * its place again only because a sink starts from Idle, a rise starts after a finished sink, and
 * the two offsets are opposite.
 */
#include "ui/buttons/ButtonClickAnimationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Behaviours {

using Views::Elements::ButtonElement;

void ButtonClickAnimationBehaviour::OnCreate() {
  if (Button.Get() == nullptr) Button = GetComponent<ButtonElement>();
  if (ButtonImage.Get() == nullptr) ButtonImage = GetComponent<engine::ui::Image>();
  ButtonElement* button = Button.Get();
  if (button == nullptr) return;
  // Through the virtual operations, so that variants take effect; the handlers go with this component.
  button->PointerDown()
      .Subscribe(GetHandle(), [this](const engine::ui::PointerEventData& eventData) { OnDown(eventData); })
      .Release();
  button->PointerUp()
      .Subscribe(GetHandle(), [this](const engine::ui::PointerEventData& eventData) { OnUp(eventData); })
      .Release();
}

void ButtonClickAnimationBehaviour::OnButtonColorSet(engine::Color main, engine::Color shadow) {
  (void)shadow;
  // Both colours change, so the next press or release does not paint an earlier colour back.
  DefaultColor = main;
  PressedColor = main;
  if (engine::ui::Image* image = ButtonImage.Get()) image->SetColor(main);
}

void ButtonClickAnimationBehaviour::OnDown(const engine::ui::PointerEventData& eventData) {
  (void)eventData;
  // A press during a rise is ignored, since its target would be counted from a half-way position.
  // With a movement of -10 from 0, a press caught at -5 would sink to -15 and rise only to -5,
  // leaving the button shifted.
  if (state_ == ButtonAnimationState::Idle) DownAnimation();
}

void ButtonClickAnimationBehaviour::OnUp(const engine::ui::PointerEventData& eventData) {
  (void)eventData;
  // In Idle or AnimatingUp there is nothing to raise, so a release does nothing.
  if (state_ == ButtonAnimationState::Down) {
    UpAnimation();
  } else if (state_ == ButtonAnimationState::AnimatingDown) {
    // The rise has to wait for the sink to end, because it too is counted from the current
    // position.
    downTweener_.OnComplete([this] {
      state_ = ButtonAnimationState::Down;
      UpAnimation();
    });
  }
}

void ButtonClickAnimationBehaviour::DownAnimation() {
  state_ = ButtonAnimationState::AnimatingDown;
  MoveShadow(ShadowMovement, true);
  engine::ui::Image* image = ButtonImage.Get();
  // Without an image there is no tween to wait for, so the state moves on at once and a release
  // can follow. The shadow has already started moving by then.
  if (image == nullptr) {
    state_ = ButtonAnimationState::Down;
    return;
  }
  image->SetColor(PressedColor);
  downTweener_ = MoveBy(engine::ui::RectTransform::Of(image->GetGameObject()), Movement).OnComplete([this] {
    state_ = ButtonAnimationState::Down;
  });
}

void ButtonClickAnimationBehaviour::UpAnimation() {
  state_ = ButtonAnimationState::AnimatingUp;
  // The press before this has already logged a missing shadow, so the rise does not warn again.
  MoveShadow(-ShadowMovement, false);
  engine::ui::Image* image = ButtonImage.Get();
  if (image == nullptr) {
    state_ = ButtonAnimationState::Idle;
    return;
  }
  image->SetColor(DefaultColor);
  MoveBy(engine::ui::RectTransform::Of(image->GetGameObject()), -Movement).OnComplete([this] {
    state_ = ButtonAnimationState::Idle;
  });
}

void ButtonClickAnimationBehaviour::MoveShadow(engine::ui::Vector2 offset, bool warn) {
  if (!HasShadow) return;
  if (engine::ui::RectTransform* shadow = ShadowImage.Get()) {
    MoveBy(*shadow, offset);
  } else if (warn) {
    Log.Warning("Button is marked as HasShadow but no shadow image is assigned! Is this intentional?",
                GetGameObject().Name());
  }
}

engine::tween::Tween ButtonClickAnimationBehaviour::MoveBy(engine::ui::RectTransform& rect, engine::ui::Vector2 offset) {
  engine::Transform& transform = rect.GetTransform();
  const engine::Vector3& from = transform.LocalPosition();
  // The target is fixed when the move starts: a position of (20, 50) with an offset of (0, -8)
  // goes to (20, 42, 0).
  return engine::tween::MoveLocal(transform, engine::Vector3(from.x + offset.x, from.y + offset.y, 0.0f), kMoveDuration)
      .SetEase(engine::tween::Ease::Linear)
      .SetTarget(*this);
}

}  // namespace Game::Scripts::Behaviours
