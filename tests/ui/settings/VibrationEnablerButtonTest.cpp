/*
 * Clicks the vibration toggle and checks the saved setting, the requested vibration, the shown
 * sprite and the resulting image size. The fixture puts the toggle, a stock button and an image on
 * one object, and starts with vibration off. The two clicks of the second test belong together,
 * because the size after the second depends on what the first one left.
 */
#include "ui/settings/VibrationEnablerButton.h"

#include <gtest/gtest.h>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::LayoutElementResizeType;
using Game::Scripts::Views::Elements::VibrationEnablerButton;

// Wider but lower than kNarrow (160x60 against 60x90), so a size check can tell a width rule from
// a height rule.
const engine::ui::Sprite kWide{"vibration_on", {160.0f, 60.0f}};
const engine::ui::Sprite kNarrow{"vibration_off", {60.0f, 90.0f}};

/// The vibration toggle on a started game whose player has vibration off.
class VibrationEnablerButtonTest : public ::testing::Test {
 protected:
  VibrationEnablerButtonTest() {
    run.BringUp();
    PlayerData::SetVibration(false);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    GameObject* object = GameObject::Create("Vibration", screen);
    // Inactive while the fields are filled, so the toggle comes alive with its button, image and
    // sprites in place.
    object->SetActive(false);
    image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(kNarrow);
    image->SetNativeSize();
    stock = object->AddComponent<engine::ui::Button>();
    toggle = object->AddComponent<VibrationEnablerButton>();
    toggle->Button = stock;
    toggle->VibrationImage = image;
    toggle->VibrationOnSprite = kWide;
    toggle->VibrationOffSprite = kNarrow;
    toggle->ResizeType = LayoutElementResizeType::KeepGreaterWidth;
    object->SetActive(true);
    run.sim.StepFrames(1);
  }

  engine::ui::Vector2 Size() const { return image->GetRectTransform().SizeDelta(); }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::ui::Image* image = nullptr;
  engine::ui::Button* stock = nullptr;
  VibrationEnablerButton* toggle = nullptr;
};

TEST_F(VibrationEnablerButtonTest, HidesItselfWhenCreated) { EXPECT_FALSE(toggle->GetGameObject().ActiveSelf()); }

TEST_F(VibrationEnablerButtonTest, TurningOnSavesVibratesOnceAndKeepsTheGreaterWidth) {
  // Called on the component itself, so neither the hidden object nor a button that is not
  // interactable gets in the way.
  toggle->OnClick();
  EXPECT_TRUE(PlayerData::Vibration());
  EXPECT_FALSE(stock->Interactable());
  EXPECT_EQ(recorder.Count(LogType::Info, "Vibration requested"), 1);
  EXPECT_EQ(image->GetSprite(), kWide);
  EXPECT_EQ(Size(), kWide.size) << "wider: native size";

  toggle->OnClick();
  EXPECT_FALSE(PlayerData::Vibration());
  EXPECT_EQ(recorder.Count(LogType::Info, "Vibration requested"), 1) << "turning off does not vibrate";
  EXPECT_EQ(image->GetSprite(), kNarrow);
  // Width 60 is below the current 160, so 160x60 stays whole and the greater height of 90 is not
  // taken over.
  EXPECT_EQ(Size(), kWide.size) << "narrower: the wide size stays";
}

}  // namespace
