#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// A burst of praise: a random greeting term pops up at a random point of the spawn area, tilted away from the
/// screen's centre, rises (and sways when the content gives a sideways travel), grows, fades and takes its particle
/// images with it. The scene content sets the public fields before the object is first activated.
class GreetingTextElement : public engine::Component {
 public:
  /// The terms shown by default, one drawn at random per burst.
  static const std::vector<std::string>& DefaultGreetingTerms();

  /// The text's parent: placed, tilted and scaled per burst.
  engine::Ref<engine::ui::RectTransform> TextParent;
  /// The text's own rectangle: its local position rises and sways.
  engine::Ref<engine::ui::RectTransform> TextRect;
  /// Where a burst may appear, in the parent's units (sharing the text parent's parent).
  engine::Ref<engine::ui::RectTransform> SpawnArea;
  /// The praise text, shown as the translation of a greeting term.
  engine::Ref<engine::ui::Text> GreetingText;
  /// The text parent's scale at the start of a burst.
  engine::Vector3 DefaultScale{1.0f};
  /// The text parent's (and the particles') scale at the end of a burst.
  engine::Vector3 LastScale{1.5f};
  /// Sideways (x) and upward (y) travel of the text, in canvas units; no sway when x is 0.
  engine::ui::Vector2 Movement{0.0f, 150.0f};
  /// Seconds of one sideways swing.
  float HorizontalMovementDuration = 0.5f;
  /// Seconds of the rise; the text fades over its last 30 %.
  float VerticalMovementDuration = 1.0f;
  /// Seconds the text parent takes to grow to LastScale.
  float ScaleDuration = 0.4f;
  /// Shown and grown with each burst.
  std::vector<engine::Ref<engine::ui::Image>> ParticleImages;
  /// Real seconds before the particles play; at once when 0 or less.
  float ParticleDelay = 0.0f;
  /// Seconds the particles take to grow.
  float ParticleAnimationDuration = 0.5f;
  /// The terms a burst draws from.
  std::vector<std::string> GreetingTerms = DefaultGreetingTerms();

  /// One praise burst; a burst still running is replaced.
  void Play();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  /// Kills the text's tweens (its colour and its position).
  void KillTextTweens();
  /// Hides the text and every particle image and stops the sway.
  void HideBurst();
  /// Shows and grows every particle image, then fades it.
  void PlayParticles();

  engine::Vector3 defaultTextPosition_{0.0f};
  engine::Color defaultTextColor_ = engine::Color::White();
};

}  // namespace Game::Scripts::Views::Elements
