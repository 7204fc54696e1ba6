/*
 * Reads the whole bot name text when the controller is created and hands it over as the
 * component's construction argument; an unreadable file becomes an empty string, so creation goes
 * ahead.
 */
#include "content/NameContent.h"

#include <optional>

#include "content/ContentJson.h"
#include "engine/core/GameObject.h"
#include "flow/NameController.h"

namespace Game::Zintar::Content {

std::string LoadBotNameDatabase() {
  std::optional<std::string> text = ReadContentText(kBotNameDatabaseFile);
  return text ? std::move(*text) : std::string();
}

::Game::Scripts::Controllers::NameController* CreateNameController() {
  return engine::GameObject::Create("NameController")
      ->AddComponent<::Game::Scripts::Controllers::NameController>(LoadBotNameDatabase());
}

}  // namespace Game::Zintar::Content
