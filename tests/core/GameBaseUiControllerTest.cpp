/*
 * Checks how a base UI controller hands its two popups and two overlays to the popup and overlay
 * managers when its object is first activated. The fixture builds both managers and the four views
 * up front, and each test then adjusts an inactive controller before switching it on. Activation
 * is the step under test, so changes to the variation or the views must come before it. The
 * results are read from the managers' maps, keyed first by variation and then by view name.
 */
#include "core/GameBaseUiController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/navigation/models/PopupView.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::GameObject;
using Qelvane::Controllers::GameBaseUiController;

class Popup final : public nav::Models::PopupView {};
class Overlay final : public nav::Models::OverlayView {};

class GameBaseUiControllerTest : public ::testing::Test {
 protected:
  // The object is switched off before the component is added, so the view does not start up in the
  // scene and serves purely as a reference to register.
  template <class View>
  View* MakeView(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object->AddComponent<View>();
  }

  // The controller on an inactive object with every view set, so a test can change it before it is created.
  GameBaseUiController* MakeController() {
    GameObject* object = GameObject::Create("GameBaseUiController");
    object->SetActive(false);
    auto* controller = object->AddComponent<GameBaseUiController>();
    controller->GeneralInfoPopupView = generalInfo;
    controller->UpdateRequiredPopupView = updateRequired;
    controller->LoadingOverlayView = loading;
    controller->NoInternetOverlayView = noInternet;
    return controller;
  }

  // Members are built in this order: the recorder and the engine come before the first GameObject,
  // and both managers exist before a test activates a controller.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  nav::PopupManager* popups = GameObject::Create("Popups")->AddComponent<nav::PopupManager>();
  nav::OverlayManager* overlays = GameObject::Create("Overlays")->AddComponent<nav::OverlayManager>();
  Popup* generalInfo = MakeView<Popup>("GeneralInfoPopup");
  Popup* updateRequired = MakeView<Popup>("UpdateRequiredPopup");
  Overlay* loading = MakeView<Overlay>("LoadingOverlay");
  Overlay* noInternet = MakeView<Overlay>("NoInternetOverlay");
};

TEST_F(GameBaseUiControllerTest, WhenCreatedItRegistersTheTwoPopupsAndTheTwoOverlaysUnderItsVariation) {
  GameBaseUiController* controller = MakeController();
  controller->Variation = "Night";
  controller->GetGameObject().SetActive(true);
  const nav::ContentDefinitions& popupViews = popups->Variations.at("Night");
  ASSERT_EQ(popupViews.size(), 2u);
  EXPECT_EQ(popupViews.at("GeneralInfoPopup").Get(), generalInfo);
  EXPECT_EQ(popupViews.at("UpdateRequiredPopup").Get(), updateRequired);
  const nav::ContentDefinitions& overlayViews = overlays->Variations.at("Night");
  ASSERT_EQ(overlayViews.size(), 2u);
  EXPECT_EQ(overlayViews.at("LoadingOverlay").Get(), loading);
  EXPECT_EQ(overlayViews.at("NoInternetOverlay").Get(), noInternet);
  // The lookup throws if the default variation has no entry, so this needs the entry to exist and
  // to be empty: "Night" views must not leak into it.
  EXPECT_EQ(popups->Variations.at(nav::ContentManagerBase::kDefaultVariation).size(), 0u);
}

TEST_F(GameBaseUiControllerTest, AMissingViewIsLoggedAndTheOthersAreStillRegistered) {
  GameBaseUiController* controller = MakeController();
  // One of the four references is emptied, leaving two popups and one overlay to register. The
  // variation is left untouched here, which is why the lookups below use "Default".
  controller->LoadingOverlayView = {};
  controller->GetGameObject().SetActive(true);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "\"LoadingOverlay\" is not registered"));
  EXPECT_EQ(popups->Variations.at("Default").size(), 2u);
  const nav::ContentDefinitions& overlayViews = overlays->Variations.at("Default");
  ASSERT_EQ(overlayViews.size(), 1u);
  EXPECT_EQ(overlayViews.at("NoInternetOverlay").Get(), noInternet);
}

}  // namespace
