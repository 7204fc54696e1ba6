#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Scripts::Controllers {
class AudioEventController;
class SceneController;
}  // namespace Game::Scripts::Controllers
namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
}

namespace Game::Zintar::Content::Audio {

/// Binds the match's scene events to the sound controller's scene handlers: every goal, each shooter's kick, each
/// kicked ball's touches and hits on the goal's frame, and a lost match. The gameplay raises no kick-off countdown
/// and the start whistle already sounds at kick-off, so those handlers stay unbound. Sits on the scene
/// controllers' object.
class AudioBindings final : public engine::Component {
 public:
  /// Binds for the scene controller's matches, playing through sounds.
  AudioBindings(engine::Ref<::Game::Scripts::Controllers::SceneController> scene,
                engine::Ref<::Game::Scripts::Controllers::AudioEventController> sounds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BallBinding {
    engine::Ref<Scripts::Behaviours::BallBehaviour> Ball;
    engine::Subscription Touched;
    engine::Subscription FrameHit;
  };

  ::Game::Scripts::Controllers::AudioEventController* Sounds() const;
  void BindShooters();
  void BindBall(Scripts::Behaviours::BallBehaviour& ball);

  engine::Ref<::Game::Scripts::Controllers::SceneController> scene_;
  engine::Ref<::Game::Scripts::Controllers::AudioEventController> sounds_;
  engine::Subscription goal_;
  engine::Subscription ended_;
  engine::Subscription prepared_;
  std::vector<engine::Subscription> kicks_;
  std::vector<BallBinding> balls_;
};

/// Gives the scene a sound controller on the controllers' object (unless the scene has one) and binds the match's
/// events to it there.
void InstallAudioBindings(engine::GameObject& controllers, ::Game::Scripts::Controllers::SceneController& scene);

}  // namespace Game::Zintar::Content::Audio
