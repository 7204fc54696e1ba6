/*
 * Checks a sound toggle that waits until the game controller is initialised, then hides itself if
 * the game has neither sounds nor music, and otherwise makes the master volume follow the player's
 * setting. A test sets the two GameConfig flags, calls Make, clicks the toggle and reads the saved
 * setting, the picture and the volume entries kept by a recording audio backend. The flags must be
 * set before Make, which ends by declaring the game initialised.
 */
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
#include "engine/audio/AudioManager.h"
#include "engine/device/Device.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/GameController.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::LayoutElementResizeType;
using Game::Scripts::Views::Elements::SoundEnablerButton;

// The two sizes differ in both directions, so the size of the image shows which sprite it was last
// fitted to.
const engine::ui::Sprite kOn{"sound_on", {80.0f, 80.0f}};
const engine::ui::Sprite kOff{"sound_off", {120.0f, 60.0f}};

/// A hub that the test declares initialised, as the root's start does.
class TestHub final : public Game::Scripts::Controllers::GameController {
 public:
  void Declare() { SetIsInitialized(true); }
};

/// The sound toggle, made before the game is initialised, whose player has sound on; the audio goes to a recorder.
class SoundEnablerButtonTest : public ::testing::Test {
 protected:
  // The engine, preferences and audio are members, so they are already there when this body brings
  // up the core.
  SoundEnablerButtonTest() {
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Offline));
    GameObject* root = GameObject::Create("GameController");
    root->AddComponent<engine::GlobalTextParameters>();
    hub = root->AddComponent<TestHub>();
    Qelvane::Controllers::BringUpCore();
  }
  ~SoundEnablerButtonTest() override {
    // GameConfig is global and outlives the fixture. A flag left on would keep the toggle visible
    // in the test that expects it to hide, as that test sets neither.
    GameConfig::Instance().SoundsEnabled = false;
    GameConfig::Instance().MusicEnabled = false;
  }

  void Make(bool soundOn = true) {
    // Saved before the toggle exists, so its first picture and volume come from this value.
    PlayerData::SetSound(soundOn);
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
    // The toggle reacts within this call: the first test finds it hidden without stepping another
    // frame.
    hub->Declare();
  }

  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  TestHub* hub = nullptr;
  engine::ui::Image* image = nullptr;
  engine::ui::Button* stock = nullptr;
  SoundEnablerButton* toggle = nullptr;
  // Owned by `audio`, which takes it over in the next initialiser; this pointer is only for
  // reading the entries and must not be deleted. It has to be declared before `audio`, or it would
  // be passed on uninitialised.
  testing_support::RecordingAudioBackend* recorder = new testing_support::RecordingAudioBackend;
  engine::audio::AudioManager audio{sim.engine, std::unique_ptr<engine::audio::AudioBackend>(recorder)};
};

TEST_F(SoundEnablerButtonTest, WithoutSoundsOrMusicInTheGameItHidesItselfAndLeavesTheMasterVolume) {
  Make(false);
  EXPECT_FALSE(toggle->GetGameObject().ActiveSelf());
  EXPECT_EQ(image->GetSprite(), kOff);
  // Called directly, so the handler runs although the object is hidden. Even then no volume is
  // sent, and the listener stays at 1 with the player's sound off.
  toggle->OnClick();
  EXPECT_TRUE(recorder->Entries("master").empty());
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
}

TEST_F(SoundEnablerButtonTest, InAGameWithSoundsOrMusicTheMasterVolumeFollowsTheSetting) {
  struct Case {
    bool sounds;
    bool music;
    bool soundOn;
  };
  // Either flag alone is enough to keep the toggle. The first case sends "master 100" and, after
  // the click, "master 0"; the second starts at "master 0" and ends at "master 100", a listener
  // volume of 1.
  for (const Case& c : {Case{true, false, true}, Case{false, true, false}}) {
    SCOPED_TRACE(c.soundOn ? "sound on at start" : "sound off at start");
    GameConfig::Instance().SoundsEnabled = c.sounds;
    GameConfig::Instance().MusicEnabled = c.music;
    recorder->Clear();
    // The hub stays declared after the first round, so the second toggle is made in a game that is
    // already initialised. The two rounds cover both orders.
    Make(c.soundOn);
    sim.StepFrames(1);
    const std::string start = c.soundOn ? "master 100" : "master 0";
    const std::string flipped = c.soundOn ? "master 0" : "master 100";
    EXPECT_EQ(recorder->Entries("master"), std::vector<std::string>{start});
    toggle->OnClick();
    EXPECT_EQ(recorder->Entries("master"), (std::vector<std::string>{start, flipped}));
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), c.soundOn ? 0.0f : 1.0f);
    engine::Object::Destroy(&toggle->GetGameObject());
    // Lets the destruction take effect, so the old toggle does not add entries to the next round.
    sim.StepFrames(1);
  }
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
  // The click locked the button and this scene has no dropdown to free it, so the test does that
  // before clicking again.
  stock->SetInteractable(true);
  toggle->OnClick();
  EXPECT_TRUE(PlayerData::Sound());
  EXPECT_EQ(image->GetSprite(), kOn);
  EXPECT_EQ(image->GetRectTransform().SizeDelta(), kOn.size);
}

}  // namespace
