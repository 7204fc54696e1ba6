#pragma once

#include <memory>

#include "core/models/IDifficultyModel.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The difficulty the bots play at, from the installed model; the hub installs the default model at bring-up.
class DifficultyController : public Qelvane::Plugins::Utility::Singleton<DifficultyController> {
 public:
  /// Installs a new default model (level and wins in the current world).
  void Initialize();
  /// The model's difficulty, 0 to 100; 0 before Initialize.
  float CalculateDifficulty() const;

 private:
  friend class Qelvane::Plugins::Utility::Singleton<DifficultyController>;
  DifficultyController() = default;

  std::unique_ptr<Models::IDifficultyModel> model_;
};

}  // namespace Game::Scripts::Controllers
