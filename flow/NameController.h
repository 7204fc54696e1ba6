#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "flow/Nationality.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// Names the computer-controlled shooters from the authored name database, never the same name twice in a run until
/// every name has been handed out; then the names come round again, never the one handed out last, so the two bots
/// of a lineup still differ.
class NameController : public Qelvane::Plugins::Utility::SingletonBehaviour<NameController> {
 public:
  /// Takes the authored name database: blocks of a nationality line, a count line and that many name lines.
  explicit NameController(std::string botNameDatabaseText = {})
      : botNameDatabaseText_(std::move(botNameDatabaseText)) {}

  /// A random name not yet handed out in this run, with its nationality written to nationality; "Player" (nothing
  /// recorded) when no nationality has names. When every name was handed out, the record of them is cleared except
  /// for the last one, and the draw goes on.
  std::string GetRandomPlayerName(Models::Nationality& nationality);
  /// A random name of that nationality, used or not; "Player" when it has none.
  std::string GetRandomPlayerName(Models::Nationality nationality) const;
  /// Forgets the names handed out.
  void ClearUsedProfiles();

 protected:
  void OnCreate() override;

 private:
  /// Reads the database text; a malformed block stops the reading there, keeping the blocks before it.
  void ParseDatabase();
  /// Marks the name as handed out.
  void Use(const std::string& name);
  /// When every name of the database was handed out, forgets all of them but the last.
  void KeepOnlyTheLastUsedWhenNoneIsLeft();

  std::string botNameDatabaseText_;
  std::map<Models::Nationality, std::vector<std::string>> nameDatabase_;
  /// Every distinct name of the database.
  std::unordered_set<std::string> allNames_;
  /// The names handed out, in order, and the same names for lookup.
  std::vector<std::string> namesUsed_;
  std::unordered_set<std::string> usedLookup_;
};

}  // namespace Game::Scripts::Controllers
