#include "leagues/LeaderboardController.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "leagues/CountryFlagsContainer.h"

namespace Game::Scripts::Controllers {

LeaderboardController* LeaderboardController::Instance() {
  static engine::Ref<LeaderboardController> instance;
  if (!instance) instance = engine::Engine::Current().GetScene().FindFirstActive<LeaderboardController>();
  if (!instance)
    engine::Log::Error("An instance of " + engine::TypeName<LeaderboardController>() +
                       " is needed in the scene, but there is none.");
  return instance.Get();
}

const Models::CountryFlagsContainer* LeaderboardController::SceneCountryFlags() {
  const LeaderboardController* leagues = engine::Engine::Current().GetScene().FindFirstActive<LeaderboardController>();
  return leagues != nullptr ? leagues->CountryFlags.get() : nullptr;
}

}  // namespace Game::Scripts::Controllers
