/*
 * Keeps the outcome of the deep-link check and tells those who wait for it. SetDeeplinkCheckResult
 * writes the source fields to QelPlayerData, sets the flag and raises the event.
 * DoAfterDeeplinkCheckCompleted reads that flag to choose between running an action at once and
 * subscribing it for the next result.
 */
#include "services/DeeplinkController.h"

#include <memory>

#include "core/models/QelPlayerData.h"

namespace Qelvane::Controllers {
namespace {

using Models::QelPlayerData;

engine::Event<bool, std::string>& CompletedEvent() {
  static engine::Event<bool, std::string> event;
  return event;
}

}  // namespace

engine::EventView<bool, std::string> DeeplinkController::DeeplinkCheckCompleted() { return CompletedEvent().View(); }

bool DeeplinkController::IsDeeplinkCheckCompleted() { return Instance().isDeeplinkCheckCompleted_; }

void DeeplinkController::DoAfterDeeplinkCheckCompleted(
    std::function<void(bool isDeeplinkMode, std::string refSource)> action) {
  // Both paths give the action the mode and the source, so callers need not know whether the check
  // had finished.
  if (IsDeeplinkCheckCompleted()) {
    action(QelPlayerData::IsDeeplinkMode(), QelPlayerData::RefSource);
    return;
  }
  // Shared with the handler because the id exists only once Subscribe has returned.
  auto id = std::make_shared<uint64_t>(0);
  *id = CompletedEvent()
            .Subscribe([id, action = std::move(action)](bool isDeeplinkMode, std::string refSource) {
              CompletedEvent().Unsubscribe(*id);
              action(isDeeplinkMode, std::move(refSource));
            })
            .Release();
}

void DeeplinkController::SetDeeplinkCheckResult(bool isValidDeeplink, std::string deeplinkSource,
                                                std::string refCampaign, std::string refAdGroup,
                                                std::string refCreative, std::string crossPromotionId,
                                                std::string crossPromotionSource) {
  if (isValidDeeplink)
    log_.Info("Valid Deeplink is FOUND! DeeplinkSource: " + deeplinkSource);
  else
    log_.Info("Valid deeplink could NOT be found!");
  // All six fields are overwritten, so a result with empty strings clears what an earlier one
  // left; the flag and the event come last so that listeners find the new values in place.
  QelPlayerData::RefSource = std::move(deeplinkSource);
  QelPlayerData::RefCampaign = std::move(refCampaign);
  QelPlayerData::RefAdGroup = std::move(refAdGroup);
  QelPlayerData::RefCreative = std::move(refCreative);
  QelPlayerData::CrossPromotionId = std::move(crossPromotionId);
  QelPlayerData::CrossPromotionSource = std::move(crossPromotionSource);
  isDeeplinkCheckCompleted_ = true;
  CompletedEvent().Raise(QelPlayerData::IsDeeplinkMode(), QelPlayerData::RefSource);
}

}  // namespace Qelvane::Controllers
