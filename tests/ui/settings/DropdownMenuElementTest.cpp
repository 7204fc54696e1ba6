/*
 * Runs a dropdown's slides in simulated time and checks where its row of buttons ends up, which
 * buttons are locked meanwhile, and what an interruption does. Clicks and AnimateSettings start
 * slides between kStart and kOpen, while an opening popup, a row button's click or enabling the
 * menu again brings the row back to closed. The dropdown button's press animation refers to the
 * same dropdown, so that it can hold still during a slide.
 */
#include "ui/settings/DropdownMenuElement.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/DropdownButtonAnimationBehaviour.h"

namespace {

using Game::Scripts::Behaviours::ButtonAnimationState;
using Game::Scripts::Behaviours::DropdownButtonAnimationBehaviour;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::DropdownMenuElement;

constexpr engine::ui::Vector2 kStart{40.0f, 300.0f};
constexpr engine::ui::Vector2 kOpen{40.0f, 100.0f};

/// A menu with the dropdown button and a row of two stock buttons over the popup manager; slides of 0.4 s.
class DropdownMenuElementTest : public nav_test::NavigationTest {
 protected:
  void SetUp() override {
    Build({.popups = {"InfoPopup"}});
    engine::GameObject* menu = ui_test::MakeCanvas("menu");
    // Inactive until every field below is set, so the components are not enabled half wired.
    menu->SetActive(false);
    engine::GameObject* buttonObject = ui_test::MakeImage("dropdownButton", menu, 0, 0, 100, 100);
    button = buttonObject->AddComponent<ButtonElement>();
    press = buttonObject->AddComponent<DropdownButtonAnimationBehaviour>();
    press->Movement = {0.0f, -10.0f};
    row = &engine::ui::RectTransform::Of(*ui_test::MakeRect("row", menu, 0, 0, 100, 300));
    // Must come before the menu is activated: the dropdown is handed only an offset, so it has to
    // take its closed place from the row itself.
    row->SetAnchoredPosition(kStart);
    dropdown = menu->AddComponent<DropdownMenuElement>();
    dropdown->DropdownButton = button;
    dropdown->ButtonsContainer = row;
    for (const char* name : {"sound", "language"}) {
      engine::GameObject* object = ui_test::MakeImage(name, &row->GetGameObject(), 0, 0, 100, 100);
      auto* stock = object->AddComponent<engine::ui::Button>();
      rowButtons.push_back(stock);
      dropdown->Buttons.emplace_back(stock);
    }
    // {40, 100} minus {40, 300} gives {0, -200}: opening lowers y by 200 and leaves x at 40.
    dropdown->ChangeAmount = kOpen - kStart;
    dropdown->OpenDuration = 0.4f;
    dropdown->CloseDuration = 0.4f;
    dropdown->OpenEase = engine::tween::Ease::Linear;
    dropdown->CloseEase = engine::tween::Ease::Linear;
    press->Dropdown = dropdown;
    menu->SetActive(true);
    // Raised by whichever popup opens, since the name is ignored. A test can step until the flag
    // is up and look at the row right then.
    subscriptions.push_back(screens.popups->Opened().Subscribe([this](const std::string&) { popupOpened = true; }));
    Step();
  }

  // One locked button is enough for false, so a false result does not show that both are locked.
  bool RowInteractable() const {
    for (const engine::ui::Button* stock : rowButtons)
      if (!stock->Interactable()) return false;
    return true;
  }
  engine::ui::Vector2 RowAt() const { return row->AnchoredPosition(); }

  ButtonElement* button = nullptr;
  DropdownButtonAnimationBehaviour* press = nullptr;
  engine::ui::RectTransform* row = nullptr;
  DropdownMenuElement* dropdown = nullptr;
  std::vector<engine::ui::Button*> rowButtons;
  bool popupOpened = false;
};

TEST_F(DropdownMenuElementTest, OpensAndClosesToItsTwoPlacesAndIgnoresClicksWhileSliding) {
  dropdown->OnClick();
  EXPECT_TRUE(dropdown->Animating());
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_FALSE(RowInteractable());
  StepSeconds(0.2);
  // Halfway through the 0.4 s slide. Had this click counted, the row would have turned back; the
  // next 0.3 s reaches 0.5 s, past the end of the opening.
  dropdown->OnClick();
  EXPECT_TRUE(dropdown->DropdownOpened()) << "a click during a slide is ignored";
  StepSeconds(0.3);
  EXPECT_FALSE(dropdown->Animating());
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_TRUE(RowInteractable());
  EXPECT_EQ(RowAt(), kOpen);

  dropdown->OnClick();
  StepSeconds(0.5);
  EXPECT_FALSE(dropdown->DropdownOpened());
  EXPECT_EQ(RowAt(), kStart);
}

TEST_F(DropdownMenuElementTest, APopupOpeningMidSlideClosesFromWhereTheRowIsAndNothingDrifts) {
  dropdown->OpenDuration = 2.0f;  // longer than the popup takes to open
  dropdown->CloseDuration = 2.0f;
  // The time the popup takes to open is not fixed, so the later step is worked out from this
  // moment.
  const double clickedAt = Now();
  dropdown->OnClick();
  StepSeconds(0.1);
  screens.popups->Open("InfoPopup");
  ASSERT_TRUE(StepUntil([this] { return popupOpened; }));
  EXPECT_FALSE(dropdown->DropdownOpened());
  EXPECT_TRUE(dropdown->Animating());
  const engine::ui::Vector2 turnedAt = RowAt();
  EXPECT_LT(turnedAt.y, kStart.y);
  EXPECT_GT(turnedAt.y, kOpen.y);

  // If the popup opened 0.5 s after the click, this steps 1.55 s. The 2 s closing slide would then
  // run until 2.5 s, so the buttons must still be locked at 2.05 s.
  StepSeconds(clickedAt + 2.05 - Now());  // past the end the opening slide would have had
  EXPECT_TRUE(dropdown->Animating()) << "only the closing slide's end frees the buttons";
  EXPECT_FALSE(RowInteractable());
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_GT(RowAt().y, turnedAt.y);
  StepSeconds(2.0);
  EXPECT_FALSE(dropdown->Animating());
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_TRUE(RowInteractable());
  EXPECT_EQ(RowAt(), kStart);

  dropdown->OpenDuration = 0.4f;
  dropdown->CloseDuration = 0.4f;
  // Turns the row twice in mid-slide, through AnimateSettings, which is not ignored as a click
  // would be. After 0.1 s the row is near y = 250; an offset counted from there would end at 50,
  // not at 100. The second round would show an error that adds up.
  for (int round = 0; round < 2; ++round) {
    dropdown->OnClick();
    StepSeconds(0.1);
    dropdown->AnimateSettings(false);
    dropdown->AnimateSettings(true);
    StepSeconds(0.5);
    EXPECT_EQ(RowAt(), kOpen) << "round " << round;
    dropdown->OnClick();
    StepSeconds(0.5);
    EXPECT_EQ(RowAt(), kStart) << "round " << round;
  }
}

TEST_F(DropdownMenuElementTest, ARowButtonClosesTheRowAndIsClickableOnceTheSlideEnded) {
  dropdown->OnClick();
  StepSeconds(0.5);
  // Goes through the button's own click event, so it also shows that the dropdown listens to the
  // buttons in its list.
  rowButtons[0]->OnClick().Invoke();
  EXPECT_FALSE(dropdown->DropdownOpened());
  EXPECT_FALSE(rowButtons[0]->Interactable());
  StepSeconds(0.5);
  EXPECT_TRUE(rowButtons[0]->Interactable());
  EXPECT_EQ(RowAt(), kStart);
}

TEST_F(DropdownMenuElementTest, EnablingAgainSnapsTheRowBackClosed) {
  dropdown->OnClick();
  StepSeconds(0.2);
  dropdown->GetGameObject().SetActive(false);
  dropdown->GetGameObject().SetActive(true);
  EXPECT_FALSE(dropdown->DropdownOpened());
  EXPECT_FALSE(dropdown->Animating());
  EXPECT_TRUE(RowInteractable());
  EXPECT_EQ(RowAt(), kStart);
  // Longer than the whole slide, so an opening left running by the disabling would show as a moved
  // row.
  StepSeconds(0.5);
  EXPECT_EQ(RowAt(), kStart);
}

TEST_F(DropdownMenuElementTest, TheButtonDoesNotSinkWhileTheRowSlides) {
  dropdown->OnClick();
  StepSeconds(0.5);
  dropdown->AnimateSettings(false);  // a closing slide leaves the dropdown button enabled
  ASSERT_TRUE(button->IsEnabled());
  const engine::ui::PointerEventData pointer;
  button->OnPointerDown(pointer);
  // The button is enabled and gets the press, so it is the sliding dropdown that keeps the
  // animation idle. The same press after the slide has ended does start it.
  EXPECT_EQ(press->State(), ButtonAnimationState::Idle);
  button->OnPointerUp(pointer);
  StepSeconds(0.5);
  button->OnPointerDown(pointer);
  EXPECT_EQ(press->State(), ButtonAnimationState::AnimatingDown);
}

}  // namespace
