#include "ui/popups/UpdateRequiredPopup.h"

#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "framework/coroutine/CoroutineController.h"

namespace Game::Scripts::Views {
namespace {

// The address comes only from the configuration, which checks and encodes the backend's store id and builds an
// https address at a configured store host; without a host there is nothing safe to open.
void OpenStorePage() {
  const std::string url = Models::GameConfig::Instance().StoreUrl();
  if (url.empty()) {
    engine::Log::Error("The update-required popup has no store page to open: no store host is configured.");
    return;
  }
  engine::Device::GetStorePageOpener().Open(url);
}

}  // namespace

void UpdateRequiredPopup::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) {
  PopupView::Open(params);
  IsSuccess = false;
}

void UpdateRequiredPopup::OnOkButtonClick() {
  Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(GetHandle(), kStoreOpenDelay, &OpenStorePage,
                                                                         std::nullopt, false, true);
}

}  // namespace Game::Scripts::Views
