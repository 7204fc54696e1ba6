/*
 * Opens and closes a settings bar by its click handlers and checks its width, the places of its
 * buttons and the vibration setting it saves. The fixture brings up the player data and the popup
 * screens, then builds the bar inactive, wires it and activates it. The settings, vibration and
 * language buttons are locked while the width changes. Apart from its own button, the end of the
 * language popup or disabling the bar also closes it.
 */
#include "ui/settings/SettingsElement.h"

#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::SettingsElement;

const engine::ui::Sprite kOn{"vibration_on", {50.0f, 50.0f}};
const engine::ui::Sprite kOff{"vibration_off", {50.0f, 50.0f}};

/// The settings bar (closed 100 wide, open 300) over the screen managers with the language chooser, for a
/// player with vibration off.
class SettingsElementTest : public ::testing::Test {
 protected:
  SettingsElementTest() {
    run.BringUp();
    // Saved before the bar is made, since the first test expects the off picture without any
    // click.
    PlayerData::SetVibration(false);
    screens = nav_test::BuildScreens({.popups = {"LanguagePopup"}});
    GameObject* menu = ui_test::MakeCanvas("menu");
    GameObject* barObject = ui_test::MakeRect("bar", menu, 0, 0, 100, 80);
    // Held inactive until the fields are filled in, so that the bar is not enabled with its
    // buttons and sprites unset.
    barObject->SetActive(false);
    bar = &engine::ui::RectTransform::Of(*barObject);
    settings = barObject->AddComponent<SettingsElement>();
    settings->HorizontalLayoutGroup = barObject->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The layout group arranges the direct children of the bar. With the buttons one level deeper,
    // their x is left to the bar, which moves them between OffPosX and their own open places.
    GameObject* pieces = ui_test::MakeRect("pieces", barObject, 0, 0, 100, 80);  // moved by hand, not laid out
    vibration = MakeButton("vibration", pieces);
    language = MakeButton("language", pieces);
    // A child of the menu, not of the bar, so it stays active when a test disables the bar.
    settingsButton = MakeButton("settings", menu);
    settings->SettingsButton = settingsButton;
    settings->VibrationButton = vibration;
    settings->LanguageButton = language;
    settings->VibrationImage = vibration->GetGameObject().GetComponent<engine::ui::Image>();
    settings->VibrationOnSprite = kOn;
    settings->VibrationOffSprite = kOff;
    settings->VibrationRectTransform = &engine::ui::RectTransform::Of(vibration->GetGameObject());
    settings->LanguageRectTransform = &engine::ui::RectTransform::Of(language->GetGameObject());
    settings->OffPosX = 0.0f;
    settings->VibrationOnPosX = 120.0f;
    settings->LanguageOnPosX = 200.0f;
    settings->HorizontalLayoutClosedWidth = 100.0f;
    settings->HorizontalLayoutOpenedWidth = 300.0f;
    barObject->SetActive(true);
    Step(1);
  }

  static engine::ui::Button* MakeButton(const std::string& name, GameObject* parent) {
    return ui_test::MakeImage(name, parent, 0, 0, 50, 50)->AddComponent<engine::ui::Button>();
  }
  void Step(int frames) { run.sim.StepFrames(frames, nav_test::kFrame); }
  void StepSeconds(double seconds) { run.sim.StepSeconds(seconds, nav_test::kFrame); }
  float Width() const { return bar->SizeDelta().x; }
  // Measured relative to `pieces`, so it compares directly with the configured places, such as 120
  // for vibration when open.
  float X(const engine::ui::Button* button) const { return button->GetTransform().LocalPosition().x; }
  // True only when all three are unlocked; a single locked button makes it false.
  bool ButtonsInteractable() const {
    return settingsButton->Interactable() && vibration->Interactable() && language->Interactable();
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Uses the engine inside `run`, so it must be declared after it, and is then destroyed before
  // it. As a member it also exists before the constructor body builds the bar.
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens;
  engine::ui::RectTransform* bar = nullptr;
  SettingsElement* settings = nullptr;
  engine::ui::Button* settingsButton = nullptr;
  engine::ui::Button* vibration = nullptr;
  engine::ui::Button* language = nullptr;
};

TEST_F(SettingsElementTest, OpensAndClosesWithTheButtonsWaitingForTheWidth) {
  EXPECT_EQ(settings->VibrationImage.Get()->GetSprite(), kOff);
  settings->OnSettingsButtonClicked();
  EXPECT_TRUE(settings->Opened());
  EXPECT_FALSE(ButtonsInteractable());
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(Width(), 300.0f);
  EXPECT_TRUE(ButtonsInteractable());
  EXPECT_FLOAT_EQ(X(vibration), 120.0f);
  EXPECT_FLOAT_EQ(X(language), 200.0f);

  settings->OnSettingsButtonClicked();
  // Falls short of the 0.25 s that closing takes, so the buttons are still locked. The next 0.1 s
  // brings the total to 0.3 s, when width and places are back.
  StepSeconds(0.2);
  EXPECT_FALSE(ButtonsInteractable()) << "the closing width takes 0.25 s";
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(Width(), 100.0f);
  EXPECT_TRUE(ButtonsInteractable());
  EXPECT_FLOAT_EQ(X(vibration), 0.0f);
}

TEST_F(SettingsElementTest, ClosingTheLanguageChooserOrDisablingTheBarClosesIt) {
  settings->OnSettingsButtonClicked();
  StepSeconds(0.3);
  settings->OnLanguageButtonClicked();
  EXPECT_TRUE(screens.popups->CompareActiveContentType("LanguagePopup"));
  StepSeconds(0.5);
  screens.popups->CloseNow();
  // These frames give the bar time to learn that the popup has closed; nothing here calls the bar
  // itself.
  Step(2);
  // Turns false when the closing begins, not when it ends: the width is checked only after another
  // 0.3 s.
  EXPECT_FALSE(settings->Opened());
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Width(), 100.0f);

  settings->OnSettingsButtonClicked();
  StepSeconds(0.3);
  settings->GetGameObject().SetActive(false);
  // Read with no step after the disabling, so the state must change within that call and cannot
  // wait for a slide.
  EXPECT_FALSE(settings->Opened());
}

TEST_F(SettingsElementTest, TurningVibrationOnFromTheBarSavesItWithoutVibrating) {
  settings->OnVibrationButtonClicked();
  EXPECT_TRUE(PlayerData::Vibration());
  EXPECT_EQ(settings->VibrationImage.Get()->GetSprite(), kOn);
  // A vibration is looked for in the log. The count is taken after the change from off to on, the
  // moment at which a buzz might be expected as confirmation.
  EXPECT_EQ(recorder.Count(LogType::Info, "Vibration requested"), 0);
  // No frames are stepped between click and checks, so the saved value and the picture both have
  // to change inside the handler.
  settings->OnVibrationButtonClicked();
  EXPECT_FALSE(PlayerData::Vibration());
  EXPECT_EQ(settings->VibrationImage.Get()->GetSprite(), kOff);
}

}  // namespace
