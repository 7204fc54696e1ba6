/*
 * Checks a button component that opens a popup, overlay or panel through the matching content
 * manager and announces the click with the content type. The fixture builds real screens, resets
 * the end-of-match controller and appends each announced click to the trace. The tests set the
 * view and content type, call Trigger, and step time until the screen is active. They also cover
 * handing the current panel to the end-of-match sequence and taking the parameters from a getter
 * on the same object.
 */
#include "ui/buttons/ViewTriggerButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "flow/MatchEndPanelController.h"
#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using Game::Scripts::Controllers::MatchEndPanelController;
using Game::Scripts::Views::Elements::ViewTriggerButton;
using Game::Scripts::Views::Elements::ViewType;

/// Hands out the parameters a test gives it, as the premium shop's getter hands out its screen's.
class FixedParamsGetter final : public ViewTriggerButton::ViewParameterGetter {
 public:
  std::shared_ptr<models::ContentParams> params;
  std::shared_ptr<models::ContentParams> Get() override { return params; }
};

class ViewTriggerButtonTest : public NavigationTest {
 protected:
  ViewTriggerButtonTest() {
    Build({.panels = {"MainMenuPanel", "GameOverPanel", "ShopPanel"},
           .popups = {"SettingsPopup", "PremiumShopPopup"},
           .overlays = {"LoadingOverlay"}});
    // The controller is a singleton, so panels left waiting by another test would otherwise show
    // up in this one.
    MatchEndPanelController::Instance().Initialize();
    trigger = GameObject::Create("ShopButton")->AddComponent<ViewTriggerButton>();
    clicks = ViewTriggerButton::ViewTriggerClicked().Subscribe([this](const std::string& type) {
      trace.push_back("clicked(" + type + ")");
    });
  }

  // Makes a panel the current one, with the navigation type the test needs, and waits until it is
  // active.
  void ShowPanel(const std::string& type, NavigationType navigation) {
    screens.panels->ChangePanel(std::make_shared<models::PanelParams>(type, navigation, PanelTransitionType::None));
    StepSeconds(0.5);
    ASSERT_TRUE(screens.panels->CompareActiveContentType(type));
  }

  // Lists the content types in waiting order, front first, so a test can see where a panel was
  // inserted.
  std::vector<std::string> WaitingAfterMatch() const {
    std::vector<std::string> types;
    for (const auto& params : MatchEndPanelController::Instance().Waiting()) types.push_back(params->ContentType);
    return types;
  }

  ViewTriggerButton* trigger = nullptr;
  engine::Subscription clicks;
};

TEST_F(ViewTriggerButtonTest, EachViewTypeOpensItsScreenThroughItsManager) {
  struct Case {
    ViewType viewType;
    const char* contentType;
    nav::ContentManagerBase* manager;
  };
  const std::vector<Case> cases = {
      {ViewType::Popup, "SettingsPopup", screens.popups},
      {ViewType::Overlay, "LoadingOverlay", screens.overlays},
      {ViewType::Panel, "ShopPanel", screens.panels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentType);
    trace.clear();
    trigger->ViewType = c.viewType;
    trigger->ContentType = c.contentType;
    trigger->Trigger();
    // Compared before any time is stepped: the click is announced within Trigger itself, ahead of
    // the screen becoming active.
    EXPECT_EQ(trace, Trace{std::string("clicked(") + c.contentType + ")"});
    EXPECT_TRUE(StepUntil([&] { return c.manager->CompareActiveContentType(c.contentType); }));
  }
}

TEST_F(ViewTriggerButtonTest, ADisabledTriggerOrOneOnAnInactiveObjectOpensAndRaisesNothing) {
  trigger->ViewType = ViewType::Popup;
  trigger->ContentType = "SettingsPopup";
  trigger->SetEnabled(false);
  trigger->Trigger();
  // The component is enabled again, so only the inactive object can hold back the second trigger.
  trigger->SetEnabled(true);
  trigger->GetGameObject().SetActive(false);
  trigger->Trigger();
  StepSeconds(0.5);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(screens.popups->ActivePopupView(), nullptr);
  EXPECT_TRUE(screens.popups->IsQueueStackEmpty());
}

// Where the current panel is inserted depends on its navigation type: a Stack panel goes ahead of
// the waiting "QuestPanel", a Queue panel goes behind it.
TEST_F(ViewTriggerButtonTest, APanelTriggerHandsTheCurrentPanelToTheEndOfMatchSequenceFirst) {
  MatchEndPanelController::Instance().Register(
      std::make_shared<models::PanelParams>("QuestPanel", NavigationType::Queue, PanelTransitionType::None));
  trigger->ViewType = ViewType::Panel;
  trigger->ContentType = "ShopPanel";

  ShowPanel("GameOverPanel", NavigationType::Stack);
  trigger->Trigger();
  // Read straight after Trigger, so the hand-over has happened before the new panel is shown.
  EXPECT_EQ(WaitingAfterMatch(), (std::vector<std::string>{"GameOverPanel", "QuestPanel"}));
  EXPECT_TRUE(StepUntil([&] { return screens.panels->CompareActiveContentType("ShopPanel"); }));

  // Empties the waiting list, so the second half does not inherit the two entries of the first.
  MatchEndPanelController::Instance().Initialize();
  MatchEndPanelController::Instance().Register(
      std::make_shared<models::PanelParams>("QuestPanel", NavigationType::Queue, PanelTransitionType::None));
  ShowPanel("GameOverPanel", NavigationType::Queue);
  trigger->Trigger();
  EXPECT_EQ(WaitingAfterMatch(), (std::vector<std::string>{"QuestPanel", "GameOverPanel"}));
}

TEST_F(ViewTriggerButtonTest, AGetterOnTheObjectSuppliesTheParametersWhileItLives) {
  trigger->ViewType = ViewType::Popup;
  trigger->ContentType = "SettingsPopup";
  auto* getter = trigger->GetGameObject().AddComponent<FixedParamsGetter>();
  auto shop = std::make_shared<models::PopupParams>("PremiumShopPopup");
  // The getter's parameters name another popup than ContentType does, so the popup that opens
  // shows which source was used.
  getter->params = shop;
  EXPECT_EQ(trigger->ParameterGetter(), getter);

  trigger->Trigger();
  EXPECT_TRUE(StepUntil([&] { return screens.popups->CompareActiveContentType("PremiumShopPopup"); }));
  // The first popup is closed and given time to go, so it does not stand in the way of the second.
  screens.popups->Close();
  StepSeconds(1.0);

  engine::Object::Destroy(getter);
  // A step passes before the getter is expected to be gone; from then on the trigger falls back to
  // its own ContentType.
  Step();
  EXPECT_EQ(trigger->ParameterGetter(), nullptr);
  trigger->Trigger();
  EXPECT_TRUE(StepUntil([&] { return screens.popups->CompareActiveContentType("SettingsPopup"); }));
  EXPECT_EQ(trace, (Trace{"clicked(PremiumShopPopup)", "clicked(SettingsPopup)"}));
}

}  // namespace
}  // namespace nav_test
