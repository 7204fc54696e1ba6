/*
 * Builds the barest templates the scene controller can hold and puts them in its lists. A field's
 * build function gives the root a mount child and a field component pointing at it, while an
 * obstacle's leaves the root as it came.
 */
#include "tests/support/BareFields.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "gameplay/field/GameFieldBehaviour.h"

namespace testing_support {

using Game::Scripts::Controllers::IdentifiedTemplate;

IdentifiedTemplate BareField(const std::string& id) {
  return {id, std::make_shared<const engine::Template>(id, [](engine::GameObject& root) {
            engine::GameObject* mount = engine::GameObject::Create("ObstacleRoot", &root);
            mount->GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
            root.AddComponent<Game::Scripts::Behaviours::Field::GameFieldBehaviour>()->ObstacleMount = mount;
          })};
}

IdentifiedTemplate BareObstacle(const std::string& id) {
  return {id, std::make_shared<const engine::Template>(id, [](engine::GameObject&) {})};
}

void InstallBareFields(Game::Scripts::Controllers::SceneController& scene, std::initializer_list<const char*> fields,
                       std::initializer_list<const char*> obstacles) {
  // Clearing first means a repeated call does not pile up entries, and leaving out the obstacles
  // empties that list.
  scene.Fields.clear();
  for (const char* id : fields) scene.Fields.push_back(BareField(id));
  scene.Obstacles.clear();
  for (const char* id : obstacles) scene.Obstacles.push_back(BareObstacle(id));
}

}  // namespace testing_support
