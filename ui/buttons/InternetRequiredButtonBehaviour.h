#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Keeps its button disabled, under the button's default key, while the device is offline, and shows the
/// no-internet icon meanwhile. It follows the connection from its creation to its destruction.
class InternetRequiredButtonBehaviour : public engine::Component {
 public:
  /// Shown exactly while offline.
  engine::Ref<engine::GameObject> NoInternetIcon;
  /// The gated button.
  engine::Ref<ButtonElement> Button;

  /// Editing aid: takes this object's button when none is assigned and makes an inactive "NoInternetIcon"
  /// child with an empty image under the button when no icon is assigned.
  void Validate();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply(bool hasConnection);

  engine::Subscription statusChanged_;
};

}  // namespace Game::Scripts::Views::Elements
