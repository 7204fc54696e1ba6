/*
 * Builds a navigation scene in code and runs it on a simulated engine in fixed 1/64 s frames.
 * BuildScreens creates the managers, registers hidden views with them and returns pointers to
 * everything in a Screens value, which NavigationTest::Build stores before it steps a frame. A
 * derived fixture has to call Build first, because the pointers in screens are null until then.
 * Follow, FollowView and TraceClose append to one trace, so the order of manager events, view
 * events and close callbacks can be compared as a single list.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/AsyncPopupParams.h"
#include "framework/navigation/models/AsyncPopupView.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/navigation/models/PopupParams.h"
#include "framework/navigation/models/PopupView.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

// A screen hierarchy as the game authors it (a canvas with the three managers, their backgrounds and screens, all
// screens inactive) and a fixture that traces the managers' events.
namespace nav_test {

namespace nav = Qelvane::Plugins::QelNavigation;
namespace models = Qelvane::Plugins::QelNavigation::Models;
using engine::GameObject;
using models::NavigationType;
using models::PanelTransitionType;
using Trace = std::vector<std::string>;

/// A panel that hides and reports when it closes, as every concrete panel does.
class TestPanel final : public models::PanelView {
 public:
  void Open(const std::shared_ptr<models::PanelParams>& params) override {
    PanelView::Open(params);
    // Cleared on opening, so a close callback receives false unless something sets success while
    // the panel is up.
    IsSuccess = false;
  }
  void Close() override {
    PanelView::Close();
    // Reported from inside Close, after the base class has done its part, so a panel needs no
    // further frame to count as closed once Close is called on it.
    OnClosed();
  }
};

class TestPopup final : public models::PopupView {
 public:
  void Open(const std::shared_ptr<models::PopupParams>& params) override {
    PopupView::Open(params);
    IsSuccess = false;
  }
};

class TestOverlay final : public models::OverlayView {
 public:
  void Open(const std::shared_ptr<models::OverlayParams>& params) override {
    OverlayView::Open(params);
    IsSuccess = false;
  }
};

/// Prepares its content until a test sets ContentIsReady, polling every 0.1 s of real time.
class TestAsyncPopup final : public models::AsyncPopupView {
 public:
  // Read by the polling loop in InitializeContent, so setting it takes effect at the next poll and
  // not at once.
  bool ContentIsReady = false;
  bool ConditionsHold = true;
  /// Per precondition check, whether it was given an asynchronous request.
  std::vector<bool> checksGivenParams;

  void Open(const std::shared_ptr<models::PopupParams>& params) override {
    PopupView::Open(params);
    IsSuccess = false;
  }
  bool CheckRequiredConditions(const std::shared_ptr<models::AsyncPopupParams>& params) override {
    // One entry is added per call, so the size of the vector also tells how often the conditions
    // were checked.
    checksGivenParams.push_back(params != nullptr);
    return ConditionsHold;
  }
  engine::Routine InitializeContent() override;
};

// Content that is ready beforehand finishes without a wait; otherwise the routine ends up to about
// 0.1 s after the flag is set. The wait uses real time, so a time scale of zero does not hold it
// up.
inline engine::Routine TestAsyncPopup::InitializeContent() {
  while (!ContentIsReady) co_yield engine::WaitForSecondsRealtime(0.1f);
}

/// What the scene holds.
struct ScreenSet {
  // The empty defaults let a test name just the groups it needs, as in {.popups = {"InfoPopup"}}.
  // Designated initialisers have to follow the order of these fields.
  std::vector<std::string> panels{};
  std::vector<std::string> popups{};
  std::vector<std::string> asyncPopups{};
  std::vector<std::string> overlays{};
};

/// The built scene; every pointer lives as long as the test's engine.
struct Screens {
  nav::PanelManager* panels = nullptr;
  nav::PopupManager* popups = nullptr;
  nav::OverlayManager* overlays = nullptr;
  engine::ui::Image* fadeImage = nullptr;
  engine::ui::Image* popupBackground = nullptr;
  GameObject* popupBlocker = nullptr;
  engine::ui::Image* overlayBackground = nullptr;
  // Panels, popups and overlays share this map, so a content type must be unique across all of
  // them; a repeated name would replace the earlier view here.
  std::map<std::string, models::ContentBase*> views;

  // An unknown content type throws from at(), while a view of another kind gives null, so a wrong
  // name and a wrong kind fail differently.
  template <class T>
  T* View(const std::string& contentType) const {
    return dynamic_cast<T*>(views.at(contentType));
  }
  models::PanelView* Panel(const std::string& contentType) const { return View<models::PanelView>(contentType); }
  models::PopupView* Popup(const std::string& contentType) const { return View<models::PopupView>(contentType); }
  models::OverlayView* Overlay(const std::string& contentType) const {
    return View<models::OverlayView>(contentType);
  }
};

// The alpha lies between 0 and 1, so a test can tell the authored colour from a fully transparent
// or fully opaque one.
inline constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr int kCanvasOrder = 10;

// The object is deactivated last, so the image is configured but not shown until something
// activates it.
inline engine::ui::Image* AddHiddenImage(const std::string& name, GameObject* parent, engine::Color color) {
  GameObject* object = GameObject::Create(name, parent);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  object->SetActive(false);
  return image;
}

// The view is recorded twice: in the manager's default variation, where it is looked up by content
// type when a screen is opened, and in out.views for the test. The object is deactivated once the
// component is attached, so all screens start hidden.
template <class View>
View* AddScreen(const std::string& contentType, GameObject* parent, nav::ContentManagerBase& manager, Screens& out) {
  GameObject* object = GameObject::Create(contentType, parent);
  auto* view = object->AddComponent<View>();
  object->SetActive(false);
  manager.Variations[nav::ContentManagerBase::kDefaultVariation].insert_or_assign(contentType, view);
  out.views[contentType] = view;
  return view;
}

/// A close button under the screen, shown by the view once it has opened.
template <class View>
void AddCloseButton(View& view) {
  GameObject* button = GameObject::Create("CloseButton", &view.GetGameObject());
  view.CloseButton = button->template AddComponent<engine::ui::Button>();
  GameObject* label = GameObject::Create("CloseLabel", &view.GetGameObject());
  view.CloseButtonElements.push_back(label);
}

// The lambda writes through a reference to the local Screens value, so the layout must be
// instantiated before that value is returned. In each group the manager is created before its
// screens, because AddScreen registers a view with it straight away.
inline Screens BuildScreens(const ScreenSet& set) {
  Screens screens;
  engine::Template layout("Screens", [&](GameObject& root) {
    root.AddComponent<engine::ui::Canvas>()->SetSortingOrder(kCanvasOrder);
    GameObject* panelRoot = GameObject::Create("Panels", &root);
    screens.panels = panelRoot->AddComponent<nav::PanelManager>();
    screens.fadeImage = AddHiddenImage("FadeInOut", panelRoot, engine::Color::Black());
    // Keeping the pointer in Screens as well lets a test detach the image from the manager and
    // still have it at hand.
    screens.panels->FadeInOutBackgroundImage = screens.fadeImage;
    for (const std::string& type : set.panels) AddScreen<TestPanel>(type, panelRoot, *screens.panels, screens);

    GameObject* popupRoot = GameObject::Create("Popups", &root);
    screens.popups = popupRoot->AddComponent<nav::PopupManager>();
    screens.popupBackground = AddHiddenImage("PopupBackground", popupRoot, kDimColor);
    screens.popups->BackgroundImage = screens.popupBackground;
    screens.popupBlocker = GameObject::Create("PopupRaycastBlocker", popupRoot);
    screens.popupBlocker->SetActive(false);
    screens.popups->PopupRaycastBlocker = screens.popupBlocker;
    // Popups, asynchronous popups and overlays get a close button, panels do not. A test that
    // needs a popup without one clears the view's CloseButton afterwards.
    for (const std::string& type : set.popups)
      AddCloseButton(*AddScreen<TestPopup>(type, popupRoot, *screens.popups, screens));
    for (const std::string& type : set.asyncPopups)
      AddCloseButton(*AddScreen<TestAsyncPopup>(type, popupRoot, *screens.popups, screens));

    GameObject* overlayRoot = GameObject::Create("Overlays", &root);
    screens.overlays = overlayRoot->AddComponent<nav::OverlayManager>();
    screens.overlayBackground = AddHiddenImage("OverlayBackground", overlayRoot, kDimColor);
    screens.overlays->BackgroundImage = screens.overlayBackground;
    for (const std::string& type : set.overlays)
      AddCloseButton(*AddScreen<TestOverlay>(type, overlayRoot, *screens.overlays, screens));
  });
  layout.Instantiate();
  return screens;
}

// Reads the object's own active flag and not that of its parents; null counts as not shown. A
// close button can therefore read as shown under a hidden screen.
inline bool Shown(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }
inline bool Shown(const engine::Component* component) {
  return component != nullptr && Shown(&component->GetGameObject());
}

/// Frames of 1/64 s add up exactly; a physics step (0.02 s) of real time is two of them.
inline constexpr double kFrame = 1.0 / 64.0;

class NavigationTest : public ::testing::Test {
 protected:
  // The flag is static, so the destructor has to turn it off again or it would carry over into
  // tests that do not use this fixture.
  NavigationTest() { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true; }
  ~NavigationTest() override { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false; }

  /// Builds the scene and runs one frame, so that the managers have started.
  void Build(const ScreenSet& set) {
    screens = BuildScreens(set);
    Step();
  }

  void Step(int frames = 1) { sim.StepFrames(frames, kFrame); }
  void StepSeconds(double seconds) { sim.StepSeconds(seconds, kFrame); }
  /// Runs frames until the condition holds; false when it still does not after five seconds.
  bool StepUntil(const std::function<bool()>& condition) {
    // 320 frames of 1/64 s make the five seconds. The condition is tested before each step, so one
    // that already holds costs no frame.
    for (int frame = 0; frame < 320; ++frame) {
      if (condition()) return true;
      Step();
    }
    // The loop ends on a step, so this last check covers the state which that 320th frame
    // produced.
    return condition();
  }
  static int Frame() { return static_cast<int>(engine::Time::FrameCount()); }
  /// Real seconds since the test's engine started.
  static double Now() { return engine::Time::RealtimeSinceStartupAsDouble(); }

  /// Traces the manager's events as "name.Event(type)".
  void Follow(nav::ContentManagerBase& manager, const std::string& name) {
    // Returns a separate handler for each event. The handlers outlive this call, so they copy the
    // name and the event pointer, which stays valid because it points to a string literal.
    auto record = [this, name](const char* event) {
      return [this, name, event](const std::string& type) { trace.push_back(name + "." + event + "(" + type + ")"); };
    };
    subscriptions.push_back(manager.Opening().Subscribe(record("Opening")));
    subscriptions.push_back(manager.ActiveViewChanged().Subscribe(record("ActiveViewChanged")));
    subscriptions.push_back(manager.Opened().Subscribe(record("Opened")));
    subscriptions.push_back(manager.Closing().Subscribe(record("Closing")));
    subscriptions.push_back(manager.Closed().Subscribe(record("Closed")));
  }
  /// Traces the view's own reports as "name.Event".
  void FollowView(models::ContentBase& view, const std::string& name) {
    subscriptions.push_back(view.Opening().Subscribe([this, name] { trace.push_back(name + ".Opening"); }));
    subscriptions.push_back(view.Opened().Subscribe([this, name] { trace.push_back(name + ".Opened"); }));
    // A view reports success as a bool where a manager reports a content type; the value is
    // dropped here, and TraceClose is the way to trace it.
    subscriptions.push_back(view.Closed().Subscribe([this, name](bool) { trace.push_back(name + ".Closed"); }));
  }
  /// A close callback that traces "name.closed(success)".
  models::ContentParams::CloseAction TraceClose(const std::string& name) {
    return [this, name](bool success) { trace.push_back(name + ".closed(" + (success ? "true" : "false") + ")"); };
  }

  // Members are destroyed in reverse order, so the trace is still there while the engine below is
  // torn down and handlers that append to it may exist.
  Trace trace;
  std::vector<engine::Subscription> subscriptions;
  testing_support::LogRecorder recorder;
  // Must stay above tweens, which is constructed from sim.engine and has to be destroyed before
  // it.
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  Screens screens;
};

}  // namespace nav_test
