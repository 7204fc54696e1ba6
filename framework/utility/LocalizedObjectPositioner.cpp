/*
 * Looks up a marker by the current language code and copies its world position to the moved
 * object. The language subscription lasts from creation to destruction, while OnEnable places the
 * object again each time.
 */
#include "framework/utility/LocalizedObjectPositioner.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"

namespace Game::Scripts::Utility {

void LocalizedObjectPositioner::OnCreate() {
  engine::Component::OnCreate();
  languageChanged_ = engine::Localization::Current().LanguageChanged().Subscribe(GetHandle(), [this] { Place(); });
}

void LocalizedObjectPositioner::OnEnable() {
  engine::Component::OnEnable();
  Place();
}

void LocalizedObjectPositioner::OnDestroy() {
  engine::Component::OnDestroy();
  languageChanged_.Reset();
}

void LocalizedObjectPositioner::Place() {
  std::string code = engine::Localization::Current().CurrentLanguageCode();
  // The map is searched by exact text, so "DE" must become "de" to match. The unsigned char
  // parameter matters because tolower is undefined for negative values.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = LocalizedPositions.find(code);
  // DefaultPosition serves only languages without an entry; an entry whose marker is gone leads to
  // the error below.
  const engine::Transform* marker = found != LocalizedPositions.end() ? found->second.Get() : DefaultPosition.Get();
  engine::GameObject* object = ObjectToMove.Get();
  if (marker == nullptr || object == nullptr) {
    engine::Log::Error("The positioner on '" + GetGameObject().Name() + "' has no object to move or no marker for '" +
                       code + "'; the object stays where it is.");
    return;
  }
  object->GetTransform().SetPosition(marker->Position());
}

}  // namespace Game::Scripts::Utility
