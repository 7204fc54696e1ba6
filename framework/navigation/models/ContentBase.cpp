/*
 * Carries the open and close steps shared by screen views. Open and Close only switch the scene
 * object, so a derived view or its manager has to call OnOpened and OnClosed when the transition
 * ends.
 */
#include "framework/navigation/models/ContentBase.h"

#include "engine/core/GameObject.h"
#include "framework/navigation/models/ContentParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {

void ContentBase::Initialize(const ContentParams& params) {
  OpenCallback = params.OpenCallback();
  CloseCallback = params.CloseCallback;
  ContentType = params.ContentType;
}

void ContentBase::Open(const std::shared_ptr<ContentParams>& params) {
  // A null request still shows the view, with the content type and callbacks of the previous one.
  if (params) Initialize(*params);
  GetGameObject().SetActive(true);
  opening_.Raise();
}

void ContentBase::Close() { GetGameObject().SetActive(false); }

void ContentBase::OnOpened() {
  opened_.Raise();
  // A copy, so a callback that opens this view again cannot replace itself while it runs.
  if (std::function<void()> callback = OpenCallback) callback();
}

void ContentBase::OnClosed() {
  // Read once, so the callback gets the same result as the listeners even if one of them changes
  // IsSuccess.
  const bool isSuccess = IsSuccess;
  closed_.Raise(isSuccess);
  if (std::function<void(bool)> callback = CloseCallback) callback(isSuccess);
}

void ContentBase::OnOpening() { opening_.Raise(); }

}  // namespace Qelvane::Plugins::QelNavigation::Models
