#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Scripts::Utility {

/// Moves an object to a marker chosen by the current language, so an element can sit elsewhere for
/// languages whose texts are longer or read differently. Places it when enabled and whenever the
/// language changes.
class LocalizedObjectPositioner : public engine::Component {
 public:
  /// Markers by lower-case language code ("de").
  std::unordered_map<std::string, engine::Ref<engine::Transform>> LocalizedPositions;
  /// The marker for every other language.
  engine::Ref<engine::Transform> DefaultPosition;
  /// The object that is moved.
  engine::Ref<engine::GameObject> ObjectToMove;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  /// Moves the object to the world position of the current language's marker.
  void Place();

  engine::Subscription languageChanged_;
};

}  // namespace Game::Scripts::Utility
