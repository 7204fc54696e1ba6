#include "ui/settings/SoundEnablerButton.h"

#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include <memory>

#include "core/CoreBringUp.h"
#include "engine/device/Device.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/GameController.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::LayoutElementResizeType;
using Game::Scripts::Views::Elements::SoundEnablerButton;

const engine::ui::Sprite kOn{"sound_on", {80.0f, 80.0f}};
const engine::ui::Sprite kOff{"sound_off", {120.0f, 60.0f}};

/// A hub that the test declares initialised, as the root's start does.
class TestHub final : public Game::Scripts::Controllers::GameController {
 public:
  void Declare() { SetIsInitialized(true); }
};

/// The sound toggle, made before the game is initialised, whose player has sound on.
class SoundEnablerButtonTest : public ::testing::Test {
 protected:
  SoundEnablerButtonTest() {
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Offline));
    GameObject* root = GameObject::Create("GameController");
    root->AddComponent<engine::GlobalTextParameters>();
    hub = root->AddComponent<TestHub>();
    Qelvane::Controllers::BringUpCore();
  }
  ~SoundEnablerButtonTest() override { GameConfig::Instance().SoundsEnabled = false; }

  void Make() {
    PlayerData::SetSound(true);
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    GameObject* object = GameObject::Create("Sound", screen);
    object->SetActive(false);
    image = object->AddComponent<engine::ui::Image>();
    stock = object->AddComponent<engine::ui::Button>();
    toggle = object->AddComponent<SoundEnablerButton>();
    toggle->Button = stock;
    toggle->SoundImage = image;
    toggle->SoundOnSprite = kOn;
    toggle->SoundOffSprite = kOff;
    toggle->ResizeType = LayoutElementResizeType::SetToNativeSize;
    object->SetActive(true);
    sim.StepFrames(1);
    EXPECT_TRUE(toggle->GetGameObject().ActiveSelf()) << "nothing before the game is initialised";
    hub->Declare();
  }

  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  TestHub* hub = nullptr;
  engine::ui::Image* image = nullptr;
  engine::ui::Button* stock = nullptr;
  SoundEnablerButton* toggle = nullptr;
};

TEST_F(SoundEnablerButtonTest, WithoutSoundsOrMusicInTheGameItHidesItself) {
  Make();
  EXPECT_FALSE(toggle->GetGameObject().ActiveSelf());
  EXPECT_EQ(image->GetSprite(), kOn);
}

TEST_F(SoundEnablerButtonTest, AClickFlipsTheSavedSettingAndItsPicture) {
  GameConfig::Instance().SoundsEnabled = true;
  Make();
  ASSERT_TRUE(toggle->GetGameObject().ActiveSelf());
  toggle->OnClick();
  EXPECT_FALSE(PlayerData::Sound());
  EXPECT_FALSE(stock->Interactable()) << "the dropdown's next slide makes it interactable again";
  EXPECT_EQ(image->GetSprite(), kOff);
  EXPECT_EQ(image->GetRectTransform().SizeDelta(), kOff.size);
  stock->SetInteractable(true);
  toggle->OnClick();
  EXPECT_TRUE(PlayerData::Sound());
  EXPECT_EQ(image->GetSprite(), kOn);
  EXPECT_EQ(image->GetRectTransform().SizeDelta(), kOn.size);
}

}  // namespace
