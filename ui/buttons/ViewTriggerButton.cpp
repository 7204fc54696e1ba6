/*
 * Turns a trigger into opening a popup, panel or overlay through the matching navigation manager.
 * A getter component on the same object may attach itself to supply parameters; without one, or
 * when it returns null, the view opens by the button's own content type. After the open call a
 * static event announces the content type to listeners.
 */
#include "ui/buttons/ViewTriggerButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/MatchEndPanelController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Views::Elements {

namespace nav = Qelvane::Plugins::QelNavigation;
namespace models = Qelvane::Plugins::QelNavigation::Models;

namespace {

// One event serves all trigger buttons and is built on first use.
engine::Event<const std::string&>& ViewTriggerClickedEvent() {
  static engine::Event<const std::string&> event;
  return event;
}

/// The parameters as the kind the view type names; null (logged) when the getter gave another kind.
template <class Params>
std::shared_ptr<Params> As(const std::shared_ptr<models::ContentParams>& params, const char* kind) {
  // The cast shares ownership with the original pointer. The caller must pass non-null parameters,
  // since the error text reads their content type.
  auto typed = std::dynamic_pointer_cast<Params>(params);
  if (typed == nullptr)
    engine::Log::Error("ViewTriggerButton: the parameters for " + params->ContentType + " are not " + kind +
                       " parameters; opening it by content type.");
  return typed;
}

}  // namespace

engine::EventView<const std::string&> ViewTriggerButton::ViewTriggerClicked() {
  return ViewTriggerClickedEvent().View();
}

void ViewTriggerButton::ViewParameterGetter::OnCreate() {
  // The getter finds the button on its own object, so neither needs an authored link to the other.
  // If several attach, the last one wins.
  if (auto* button = GetComponent<ViewTriggerButton>()) button->AttachGetter(this);
}

void ViewTriggerButton::ViewParameterGetter::OnDestroy() {
  auto* button = GetComponent<ViewTriggerButton>();
  // Only the getter still registered clears the link, so destroying a replaced one leaves its
  // successor attached.
  if (button != nullptr && button->ParameterGetter() == this) button->ClearGetter();
}

void ViewTriggerButton::AttachGetter(ViewParameterGetter* getter) { parameterGetter_ = getter; }

void ViewTriggerButton::ClearGetter() { parameterGetter_ = nullptr; }

void ViewTriggerButton::Trigger() {
  // A call can come from code as well as from a tap, so an inactive object or a disabled component
  // is turned away here, before the getter is asked or the event raised.
  if (!GetGameObject().ActiveInHierarchy() || !Enabled()) return;
  std::shared_ptr<models::ContentParams> params;
  // The getter is asked once per trigger, so the opened view and the event below work from the
  // same parameters.
  if (ViewParameterGetter* getter = parameterGetter_.Get()) params = getter->Get();
  switch (ViewType) {
    case Elements::ViewType::Popup: OpenPopup(params); break;
    case Elements::ViewType::Panel: OpenPanel(params); break;
    case Elements::ViewType::Overlay: OpenOverlay(params); break;
  }
  // The event is raised even when the manager was missing and nothing opened, so it reports the
  // trigger and not a successful opening.
  ViewTriggerClickedEvent().Raise(params != nullptr ? params->ContentType : ContentType);
}

void ViewTriggerButton::OpenPopup(const std::shared_ptr<models::ContentParams>& params) {
  nav::PopupManager* popups = nav::Nav::Popup();
  if (popups == nullptr) {
    engine::Log::Error("ViewTriggerButton: no popup manager to open " + ContentType + ".");
    return;
  }
  // Parameters of the right kind are registered as they are. Overlay parameters on a popup button,
  // for example, fail the cast, are logged and fall through to the call below, which still uses
  // their content type.
  if (params != nullptr) {
    if (auto popup = As<models::PopupParams>(params, "popup")) {
      popups->Register(popup);
      return;
    }
  }
  popups->Register(params != nullptr ? params->ContentType : ContentType, models::NavigationType::Stack, {});
}

void ViewTriggerButton::OpenPanel(const std::shared_ptr<models::ContentParams>& params) {
  nav::PanelManager* panels = nav::Nav::Panel();
  if (panels == nullptr) {
    engine::Log::Error("ViewTriggerButton: no panel manager to open " + ContentType + ".");
    return;
  }
  // The active panel's parameters are handed over before ChangePanel, while the panel being left
  // is still the active one.
  if (models::PanelView* active = panels->ActivePanelView())
    Controllers::MatchEndPanelController::Instance().Register(active->GetParameters());
  if (params != nullptr) {
    if (auto panel = As<models::PanelParams>(params, "panel")) {
      panels->ChangePanel(panel);
      return;
    }
  }
  // Opening by name uses queue navigation without a transition; typed parameters are passed on
  // whole instead.
  panels->ChangePanel(params != nullptr ? params->ContentType : ContentType, models::NavigationType::Queue,
                      models::PanelTransitionType::None);
}

void ViewTriggerButton::OpenOverlay(const std::shared_ptr<models::ContentParams>& params) {
  nav::OverlayManager* overlays = nav::Nav::Overlay();
  if (overlays == nullptr) {
    engine::Log::Error("ViewTriggerButton: no overlay manager to open " + ContentType + ".");
    return;
  }
  if (params != nullptr) {
    if (auto overlay = As<models::OverlayParams>(params, "overlay")) {
      overlays->Open(overlay);
      return;
    }
  }
  // The content type of given parameters takes precedence over the button's own, as it does for
  // popups and panels.
  overlays->Open(params != nullptr ? params->ContentType : ContentType);
}

}  // namespace Game::Scripts::Views::Elements
