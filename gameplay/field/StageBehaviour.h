#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Zintar::Scripts::Behaviours {

/// Base of the field's stages. Each has the camera object that frames it, switched on while the stage is shown.
class StageBehaviour : public engine::Component {
 public:
  /// The stage's camera object, set by the scene content.
  engine::Ref<engine::GameObject> StageCameraObject;

  /// The stage's camera object, or null; valid until the end of the frame.
  engine::GameObject* StageCamera() const { return StageCameraObject.Get(); }

  /// Readies the stage for a match.
  virtual void InitializeStage() = 0;

 protected:
  StageBehaviour() = default;
};

}  // namespace Game::Zintar::Scripts::Behaviours
