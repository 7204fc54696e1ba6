#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class GameObject;
class Template;
struct AnimatorController;
}  // namespace engine

namespace Game::Zintar::Content {

/// How a shooter body looks: its name, height and skin colour.
struct BodyLook {
  /// Names the template ("Body" + name).
  std::string Name;
  /// Metres from the feet to the top of the head.
  float Height = 6.0f;
  /// Colour of the head.
  engine::Color Skin{0.9f, 0.75f, 0.6f, 1.0f};
};

/// Assembles a shooter body on root: the animator playing controller, the kick relay, the uniform-wearing torso,
/// the head, the hat and effects anchors, the replaceable particles, the kick burst and the body component.
void BuildShooterBody(engine::GameObject& root, const BodyLook& look,
                      std::shared_ptr<const engine::AnimatorController> controller);

/// A body template built by BuildShooterBody.
std::shared_ptr<const engine::Template> MakeBodyTemplate(const BodyLook& look,
                                                         std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace Game::Zintar::Content
