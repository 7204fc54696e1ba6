#pragma once

#include <string>

namespace Game::Scripts::Controllers {
class NameController;
}

namespace Game::Zintar::Content {

/// The content folder's file of bot names, in the name controller's database format.
inline constexpr const char* kBotNameDatabaseFile = "names/BotNames.txt";

/// The text of the bot name database; empty, with an error naming the file, when it cannot be read (the bots are
/// then all called "Player").
std::string LoadBotNameDatabase();

/// Creates the "NameController" object whose controller names the bots from the content's database. Owned by the
/// scene.
::Game::Scripts::Controllers::NameController* CreateNameController();

}  // namespace Game::Zintar::Content
