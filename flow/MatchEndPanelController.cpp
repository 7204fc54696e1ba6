#include "flow/MatchEndPanelController.h"

#include "engine/base/Log.h"

namespace Game::Scripts::Controllers {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;

void MatchEndPanelController::Initialize() { stackQueue_.Clear(); }

void MatchEndPanelController::Register(const std::shared_ptr<PanelParams>& panelParams) {
  if (panelParams == nullptr) {
    engine::Log::Error("MatchEndPanelController: no panel parameters to register; ignored.");
    return;
  }
  switch (panelParams->NavigationType) {
    case NavigationType::Stack: stackQueue_.Push(panelParams); return;
    case NavigationType::Queue: stackQueue_.Enqueue(panelParams); return;
  }
  Log.Warning("Unknown navigation type; " + panelParams->ContentType + " is not registered.");
}

}  // namespace Game::Scripts::Controllers
