/*
 * Schedules a forced layout pass of the layout root after a fixed update, on enable or on a call
 * to Rebuild.
 */
#include "gameplay/helpers/SelfLayoutRebuilder.h"

#include <optional>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/coroutine/CoroutineController.h"

namespace Game::Scripts::Helpers {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

void SelfLayoutRebuilder::OnEnable() { Rebuild(); }

void SelfLayoutRebuilder::Rebuild() {
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [root = LayoutRoot] {
        // The reference is resolved only when the callback runs, so a root destroyed meanwhile is
        // skipped.
        if (engine::ui::RectTransform* rect = root.Get())
          engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
      },
      std::nullopt, true);
}

}  // namespace Game::Scripts::Helpers
