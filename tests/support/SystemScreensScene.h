#pragma once

#include <string>

#include "engine/tween/TweenManager.h"
#include "tests/support/SimulatedEngine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}
namespace Qelvane::Plugins::QelNavigation {
class OverlayManager;
class PanelManager;
class PopupManager;
namespace Models {
class ContentBase;
}
}  // namespace Qelvane::Plugins::QelNavigation

namespace testing_support {

/// An engine with tweens and a canvas holding the panel, popup and overlay managers, in that order (with the fade
/// image and the backgrounds), and the authored system screens, started; no panel is registered. Create the localization the screens read before it.
class SystemScreensScene {
 public:
  /// Frames of 1/64 s add up exactly; a physics step (0.02 s) of real time is two of them.
  static constexpr double kFrame = 1.0 / 64.0;

  /// Builds the scene and runs one frame, so that the managers have started.
  SystemScreensScene();

  /// Runs frames of kFrame.
  void Step(int frames = 1) { sim.StepFrames(frames, kFrame); }
  /// Runs frames of kFrame for at least this many seconds.
  void StepSeconds(double seconds) { sim.StepSeconds(seconds, kFrame); }

  /// The view registered under the content type, as T; null when there is none or it is no T.
  template <class T>
  T* View(const std::string& contentType) const {
    return dynamic_cast<T*>(FindView(contentType));
  }

  SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  /// The panel manager, under which a test registers its panels; lives as long as the engine.
  Qelvane::Plugins::QelNavigation::PanelManager* panels = nullptr;
  /// The popup manager; lives as long as the engine.
  Qelvane::Plugins::QelNavigation::PopupManager* popups = nullptr;
  /// The overlay manager; lives as long as the engine.
  Qelvane::Plugins::QelNavigation::OverlayManager* overlays = nullptr;

 private:
  Qelvane::Plugins::QelNavigation::Models::ContentBase* FindView(const std::string& contentType) const;
};

/// Whether the object exists and is active itself.
bool Shown(const engine::GameObject* object);

}  // namespace testing_support
