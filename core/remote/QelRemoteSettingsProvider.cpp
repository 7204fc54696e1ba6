/*
 * Announces a settings result in two stages, the received event at once and the initialized event
 * from a delayed callback; actions that come early wait on a one-shot subscription.
 */
#include "core/remote/QelRemoteSettingsProvider.h"

#include <memory>

#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelLog::DebugLevels;

QelRemoteSettingsProvider::QelRemoteSettingsProvider(std::string name) : Log(std::move(name), DebugLevels::Info) {}

void QelRemoteSettingsProvider::DoAfterInitialized(std::function<void()> action) {
  if (isInitialized_) {
    action();
    return;
  }
  // The handler needs its own id to unsubscribe, but that id exists only after Subscribe returns,
  // so both sides share a slot that is filled afterwards.
  auto id = std::make_shared<uint64_t>(0);
  *id = initialized_
            .Subscribe([this, id, action = std::move(action)](bool) {
              initialized_.Unsubscribe(*id);
              action();
            })
            .Release();
}

void QelRemoteSettingsProvider::SetRemoteSettingsReceived(bool isSuccess) {
  // Written before the event, because subscribers check this flag before they read values.
  isRemoteSettingsReceived_ = isSuccess;
  remoteSettingsReceived_.Raise(isSuccess);
  // The provider lives for the whole run, so the delayed announcement may hold on to it.
  CoroutineController::DoAfterFixedUpdate([this, isSuccess] {
    isInitialized_ = true;
    initialized_.Raise(isSuccess);
  });
}

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
