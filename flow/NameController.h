#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "flow/Nationality.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// Names the computer-controlled shooters from the authored name database, never the same name twice in a run.
class NameController : public Qelvane::Plugins::Utility::SingletonBehaviour<NameController> {
 public:
  /// Takes the authored name database: blocks of a nationality line, a count line and that many name lines.
  explicit NameController(std::string botNameDatabaseText = {})
      : botNameDatabaseText_(std::move(botNameDatabaseText)) {}

  /// A random name not yet handed out in this run, with its nationality written to nationality; "Player" (nothing
  /// recorded) when no nationality has names.
  std::string GetRandomPlayerName(Models::Nationality& nationality);
  /// A random name of that nationality, used or not; "Player" when it has none.
  std::string GetRandomPlayerName(Models::Nationality nationality) const;
  /// Forgets the names handed out.
  void ClearUsedProfiles() { namesUsed_.clear(); }

 protected:
  void OnCreate() override;

 private:
  std::string botNameDatabaseText_;
  std::map<Models::Nationality, std::vector<std::string>> nameDatabase_;
  std::vector<std::string> namesUsed_;
};

}  // namespace Game::Scripts::Controllers
