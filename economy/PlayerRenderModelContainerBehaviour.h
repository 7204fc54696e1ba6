#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Behaviours {

/// Screen content types mapped to the scene object (a render camera) shown while that screen is open.
using ContentTypeCameras = std::map<std::string, engine::Ref<engine::GameObject>>;

/// Sits on the shooter model's render rig and shows the rig only while a screen that shows the model is open:
/// on its first frame it hides its object and hooks the overlay and panel managers' Opening and Closed; a mapped
/// screen opening shows the rig and that screen's camera, its closing hides both. The hooks go with the rig.
class PlayerRenderModelContainerBehaviour final : public engine::Component {
 public:
  /// The screens that show the model, each with its camera object; authored with the rig.
  ContentTypeCameras Cameras;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnOpening(const std::string& contentType);
  void OnClosed(const std::string& contentType);
  /// Shows or hides the rig and the screen's camera, for a mapped screen only.
  void Show(const std::string& contentType, bool shown);

  std::vector<engine::Subscription> hooks_;
};

}  // namespace Game::Scripts::Behaviours
