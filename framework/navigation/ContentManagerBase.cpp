/*
 * Keeps one registered view active at a time and turns its reports into manager events. Initialize
 * finds the view in the configured variation, stores it together with its request and subscribes
 * to its reports; ContentOpened and ContentClosed relay those, and the latter clears the stored
 * pair. CloseAndDo builds on the closed event to run an action once the current view is gone.
 */
#include "framework/navigation/ContentManagerBase.h"

#include <optional>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/models/ContentBase.h"
#include "framework/navigation/models/ContentParams.h"

namespace Qelvane::Plugins::QelNavigation {

using Models::ContentBase;
using Models::ContentParams;
using QelCoroutine::CoroutineController;

ContentManagerBase::ContentManagerBase() { Variations.insert_or_assign(kDefaultVariation, ContentDefinitions{}); }

std::string ContentManagerBase::SelectedVariation() const {
  return Game::Scripts::Models::GameConfig::Instance().UiVariation();
}

ContentDefinitions& ContentManagerBase::Definitions() {
  const std::string variation = SelectedVariation();
  if (variation.empty()) {
    log_.Error("Selected variation string is null or empty. Fallback to Default.");
    // The index operator adds an empty default variation if none is present, so there is always a
    // map to return a reference to.
    return Variations[kDefaultVariation];
  }
  auto found = Variations.find(variation);
  if (found == Variations.end()) {
    log_.Error("Variation " + variation + " definitions does not exist. Fallback to Default.");
    return Variations[kDefaultVariation];
  }
  return found->second;
}

void ContentManagerBase::OnStart() {
  for (const auto& [contentType, view] : Definitions())
    if (ContentBase* registered = view.Get()) typeTable_.insert_or_assign(typeid(*registered), contentType);
}

ContentBase* ContentManagerBase::DefinitionOfClass(std::type_index viewClass) {
  auto type = typeTable_.find(viewClass);
  if (type == typeTable_.end()) return nullptr;
  ContentDefinitions& definitions = Definitions();
  // The table gives a content type rather than a view, so the view comes from the variation
  // selected now; the result is null when that variation lacks the type.
  auto view = definitions.find(type->second);
  return view != definitions.end() ? view->second.Get() : nullptr;
}

void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase& view,
                                       const std::string& variation) {
  auto found = Variations.find(variation);
  if (found == Variations.end()) {
    log_.Warning("Variation " + variation + " does not exist. Adding new.");
    found = Variations.emplace(variation, ContentDefinitions{}).first;
  }
  if (!found->second.emplace(contentType, engine::Ref<ContentBase>(&view)).second) {
    std::string message = "Content type ";
    message += contentType;
    message += " is already registered in variation ";
    message += variation;
    message += "; the first view stays.";
    engine::Log::Error(message);
  }
}

ContentBase* ContentManagerBase::ActiveView() const { return activeView_.Get(); }

bool ContentManagerBase::CompareActiveContentType(const std::string& contentType) const {
  const ContentBase* view = ActiveView();
  return view != nullptr && view->ContentType == contentType;
}

ContentBase* ContentManagerBase::Initialize(const std::shared_ptr<ContentParams>& params) {
  if (!params) {
    log_.Error("Content Params could NOT be found!");
    return nullptr;
  }
  ContentDefinitions& definitions = Definitions();
  auto found = definitions.find(params->ContentType);
  ContentBase* view = found != definitions.end() ? found->second.Get() : nullptr;
  if (view == nullptr) {
    log_.Error("Content Definition could NOT be found!");
    return nullptr;
  }
  const std::string contentType = params->ContentType;
  // Raised before the active pair changes, so its handlers still see the previous state, while
  // handlers of the change event below see the new view.
  opening_.Raise(contentType);
  activeParams_ = params;
  activeView_ = view;
  activeViewChanged_.Raise(contentType);
  view->Opened().Subscribe(this, &ContentManagerBase::ContentOpened);
  view->Closed().Subscribe(this, &ContentManagerBase::ContentClosed);
  return view;
}

void ContentManagerBase::Close() {
  if (const ContentBase* view = ActiveView()) closing_.Raise(view->ContentType);
}

void ContentManagerBase::CloseAndDo(std::function<void()> action) {
  // A later request supersedes one still waiting for the step after its close, so that one never runs.
  pendingAfterClose_ = nullptr;
  if (ActiveView() == nullptr) {
    // Nothing has to close, so the action runs within this call; an empty action is accepted.
    if (action) action();
    return;
  }
  pendingAfterClose_ = std::move(action);
  // Subscribed before Close is called, so that a view reporting closed during that call is not
  // missed.
  afterCloseSubscription_ = closed_.Subscribe(GetHandle(), [this](const std::string&) {
    // Ends the subscription at the first close report, so closes of later screens do not schedule
    // the action again.
    afterCloseSubscription_.Reset();
    // Without a key the wait is untracked, and the final flag makes it run in real time, so a time
    // scale of zero does not hold it back.
    CoroutineController::DoAfterFixedUpdate(GetHandle(), [this] { RunPendingAfterClose(); }, std::nullopt, true);
  });
  Close();
}

void ContentManagerBase::RunPendingAfterClose() {
  // Moved out and cleared before the call, so an action that itself calls CloseAndDo can store a
  // new one without losing it. The action is empty here when a later request has already taken its
  // place and run at once.
  std::function<void()> action = std::move(pendingAfterClose_);
  pendingAfterClose_ = nullptr;
  if (action) action();
}

void ContentManagerBase::ContentOpened() {
  ContentBase* view = ActiveView();
  if (view == nullptr) {
    log_.Error("ActiveView is NULL!");
    return;
  }
  view->Opened().Unsubscribe(this, &ContentManagerBase::ContentOpened);
  // Copied because an Opened handler may close the view, which resets the request before the log
  // line below needs the text.
  const std::string contentType = activeParams_->ContentType;
  opened_.Raise(contentType);
  log_.Info("Content Opened: " + contentType);
}

void ContentManagerBase::ContentClosed(bool) {
  ContentBase* view = ActiveView();
  if (view == nullptr) {
    log_.Error("ActiveView is NULL!");
    return;
  }
  const std::string contentType = activeParams_->ContentType;
  view->Closed().Unsubscribe(this, &ContentManagerBase::ContentClosed);
  // A view closed before it reported opened must not report to the manager later.
  view->Opened().Unsubscribe(this, &ContentManagerBase::ContentOpened);
  // The pair is cleared before Closed is raised, so handlers find no active view and can open the
  // next screen straight away; the content type was copied above for that reason.
  activeParams_.reset();
  activeView_.Reset();
  closed_.Raise(contentType);
}

}  // namespace Qelvane::Plugins::QelNavigation
