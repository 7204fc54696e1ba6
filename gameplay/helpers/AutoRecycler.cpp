#include "gameplay/helpers/AutoRecycler.h"

#include "engine/core/GameObject.h"
#include "framework/pool/QelObjectPoolManager.h"

namespace Game::Scripts::Helpers {

void AutoRecycler::OnDisable() {
  Component::OnDisable();
  // Parking a dying object would hand a corpse out later.
  if (GetGameObject().IsDestroyRequested()) return;
  Qelvane::Plugins::QelObjectPool::QelObjectPoolManager::Recycle(&GetGameObject());
}

}  // namespace Game::Scripts::Helpers
