#pragma once

#include <glm/geometric.hpp>
#include <optional>

#include "core/config/GameConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Game::Scripts::Behaviours::Players {

/// A floating indicator over a character of type T: a fill bar that turns green when full, and a direction arrow
/// on a circle around the character. It keeps facing the camera's way across the ground. A subclass says how full
/// the bar is and where the character heads. The scene content sets the public fields.
template <class T>
class PlayerIndicator : public engine::Component {
 public:
  /// Radius of the arrow's circle with the long and the short arrow, in the indicator's units.
  static constexpr float kLongArrowRadius = 1.6f;
  static constexpr float kShortArrowRadius = 1.38f;
  /// A fill at least this high counts as a full bar.
  static constexpr float kFullFill = 0.99f;

  /// The bar's fill image.
  engine::Ref<engine::ui::Image> FillBar;
  /// The arrow and its shadow.
  engine::Ref<engine::ui::Image> Arrow;
  engine::Ref<engine::ui::Image> ArrowShadow;
  /// The long and the short arrow's pictures.
  std::optional<engine::ui::Sprite> BigArrowSprite;
  std::optional<engine::ui::Sprite> SmallArrowSprite;
  /// The rectangle that carries the arrow around the circle.
  engine::Ref<engine::ui::RectTransform> DirectionArrow;

  /// Takes the arrow the configuration asks for, the camera and the character, and starts following them; the
  /// indicator's rotation now is kept as its rotation towards the camera.
  virtual void Initialize(engine::Camera& gameCam, T& character) {
    const bool longArrow = Models::GameConfig::Instance().UseLongArrow;
    const std::optional<engine::ui::Sprite>& sprite = longArrow ? BigArrowSprite : SmallArrowSprite;
    arrowRadius_ = longArrow ? kLongArrowRadius : kShortArrowRadius;
    if (engine::ui::Image* arrow = Arrow.Get()) arrow->SetSprite(sprite);
    if (engine::ui::Image* shadow = ArrowShadow.Get()) shadow->SetSprite(sprite);
    character_ = &character;
    camera_ = &gameCam;
    initialRotation_ = GetTransform().Rotation();
    initialized_ = true;
    SetFullBar(false);
  }
  /// How full the bar is, 0 to 1.
  virtual float GetFillAmount() = 0;
  /// Where the character heads, in world space.
  virtual engine::Vector3 GetForward() = 0;

  /// Shows or hides the direction arrow.
  void ToggleDirectionArrow(bool state) {
    if (engine::ui::RectTransform* arrow = DirectionArrow.Get()) arrow->GetGameObject().SetActive(state);
  }
  /// Whether the bar shows full (green).
  bool FullBar() const { return fullBar_; }
  /// Colours the bar green when full, white otherwise; nothing when unchanged.
  void SetFullBar(bool full) {
    if (full == fullBar_) return;
    fullBar_ = full;
    if (engine::ui::Image* bar = FillBar.Get()) bar->SetColor(full ? kFullColor : engine::Color::White());
  }
  /// Radius of the arrow's circle.
  float ArrowRadius() const { return arrowRadius_; }

 protected:
  /// The followed character, or null; valid until the end of the frame.
  T* Character() const { return character_.Get(); }

  void OnLateUpdate() override {
    if (!initialized_) return;
    if (engine::Camera* camera = camera_.Get()) {
      const engine::Vector3 across = Flat(camera->GetTransform().Forward());
      if (across != engine::Vector3(0.0f))
        GetTransform().SetRotation(engine::Transform::LookRotation(across) * initialRotation_);
    }
    const float fill = GetFillAmount();
    if (engine::ui::Image* bar = FillBar.Get()) bar->SetFillAmount(fill);
    SetFullBar(fill >= kFullFill);
    engine::ui::RectTransform* arrow = DirectionArrow.Get();
    if (arrow == nullptr || !arrow->GetGameObject().ActiveInHierarchy()) return;
    const engine::Vector3 forward = GetForward();
    const engine::Vector3 heading = Flat(forward);
    if (heading != engine::Vector3(0.0f))
      arrow->GetTransform().SetRotation(engine::Transform::LookRotation(engine::Vector3(0.0f, -1.0f, 0.0f), heading));
    arrow->SetAnchoredPosition(engine::ui::Vector2(forward.x, forward.z) * arrowRadius_);
  }

 private:
  static constexpr engine::Color kFullColor{0.0f, 1.0f, 0.0f, 1.0f};

  /// The part of v across the ground, normalised; zero when v is upright.
  static engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : engine::Vector3(0.0f);
  }

  engine::Ref<T> character_;
  engine::Ref<engine::Camera> camera_;
  engine::Quaternion initialRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float arrowRadius_ = kLongArrowRadius;
  bool initialized_ = false;
  bool fullBar_ = false;
};

}  // namespace Game::Scripts::Behaviours::Players
