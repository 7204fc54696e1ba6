/*
 * Presses the OK button of a popup that sends the player to the store, and checks which page opens
 * and when. The fixture installs a store page opener that records addresses in `opened`; a test
 * opens the popup, presses OK, steps the scene's time and compares that list. The address is built
 * from two global settings, the deployment's store host and the remote store id, which the last
 * test changes between presses.
 */
#include "ui/popups/UpdateRequiredPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGmGameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupParams.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Models::GameConfig;
using Game::Scripts::Views::UpdateRequiredPopup;
using Qelvane::Models::DeploymentSettings;
using Qelvane::Models::QelGameConfig;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

// Keeps a reference to the caller's list, so the list must outlive the installed services. The
// fixture owns the list and uninstalls in its destructor body, which runs before its members are
// destroyed.
class RecordingStorePageOpener final : public engine::StorePageOpener {
 public:
  explicit RecordingStorePageOpener(std::vector<std::string>& opened) : opened_(opened) {}
  void Open(std::string_view url) override { opened_.emplace_back(url); }

 private:
  std::vector<std::string>& opened_;
};

// The iOS host is fixed at another name, so an address built from it would match none of the
// expected pages.
DeploymentSettings StoreHosts(std::string androidHost) {
  DeploymentSettings settings;
  settings.androidStoreHost = std::move(androidHost);
  settings.iosStoreHost = "apps.example.com";
  return settings;
}

QelGmGameSettings WithStoreId(std::string storeId) {
  return QelGmGameSettings("", "", "", "", 0.1f, std::move(storeId), true, true, true, false, false, true);
}

class UpdateRequiredPopupTest : public ::testing::Test {
 protected:
  // The members are initialised before this body, so the popup already exists when the host and
  // the opener are set. It works only because the popup looks them up later, not when it is made.
  UpdateRequiredPopupTest() {
    QelGameConfig::SetDeploymentSettings(StoreHosts("play.example.com"));
    engine::DeviceServices services;
    services.storePage = std::make_unique<RecordingStorePageOpener>(opened);
    engine::Device::Install(std::move(services));
  }
  ~UpdateRequiredPopupTest() override { engine::Device::Uninstall(); }

  // A failed ASSERT here returns from this helper only; the calling test goes on.
  void Open() { ASSERT_EQ(scene.popups->Open(std::make_shared<PopupParams>("UpdateRequiredPopup")), popup); }
  void PressOk() {
    engine::GameObject* ok = popup->GetGameObject().FindChild("Window")->FindChild("OkButton");
    auto* button = ok->GetComponent<Game::Scripts::Views::Elements::ButtonElement>();
    engine::ui::PointerEventData pointer;
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
  }

  std::vector<std::string> opened;
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  // Initialised from `scene`, so it has to be declared after it. The tests check it for null
  // before use.
  UpdateRequiredPopup* popup = scene.View<UpdateRequiredPopup>("UpdateRequiredPopup");
};

constexpr const char* kStorePage = "https://play.example.com/store/apps/details?id=com.drevna.zintar";

TEST_F(UpdateRequiredPopupTest, OkOpensTheStorePageHalfASecondOfRealTimeLaterAndThePopupStaysOpen) {
  ASSERT_NE(popup, nullptr);
  Open();
  scene.StepSeconds(0.5);
  engine::Time::SetTimeScale(0.0f);
  PressOk();
  // The press is due at 0.5 s: 0.45 s falls short and the next 0.1 s reaches 0.55 s. With the time
  // scale at 0, a delay in scaled time would not end at all.
  scene.StepSeconds(0.45);
  EXPECT_TRUE(opened.empty());
  scene.StepSeconds(0.1);
  EXPECT_EQ(opened, std::vector<std::string>{kStorePage}) << "real time, so a paused game still gets there";
  engine::Time::SetTimeScale(1.0f);
  scene.StepSeconds(1.0);
  EXPECT_TRUE(testing_support::Shown(&popup->GetGameObject()));
  EXPECT_EQ(scene.popups->ActivePopupView(), popup);
  EXPECT_EQ(popup->CloseButton.Get(), nullptr) << "there is no way past it but the store";
}

TEST_F(UpdateRequiredPopupTest, EveryPressOpensTheStorePageOnce) {
  ASSERT_NE(popup, nullptr);
  Open();
  PressOk();
  scene.StepSeconds(0.25);
  // Comes while the first press is still waiting. The two are due at 0.5 s and 0.75 s, so neither
  // replaces the other.
  PressOk();
  scene.StepSeconds(1.0);
  EXPECT_EQ(opened, (std::vector<std::string>{kStorePage, kStorePage}));
}

TEST_F(UpdateRequiredPopupTest, OnlyAnHttpsPageAtTheConfiguredStoreHostWithACheckedIdIsOpened) {
  ASSERT_NE(popup, nullptr);
  struct Case {
    const char* host;
    const char* storeId;
    std::vector<std::string> opened;
  };
  // An id with characters such as '&' or '/' is replaced by the built-in one, so kStorePage opens.
  // A host that is empty, or carries a path or a scheme, opens nothing even though the id is good.
  const std::vector<Case> cases = {
      {"play.example.com", "com.example.other", {"https://play.example.com/store/apps/details?id=com.example.other"}},
      {"play.example.com", "x&y=1#https://evil.example", {kStorePage}},
      {"play.example.com", "com.example/../../phish", {kStorePage}},
      {"", "com.example.other", {}},
      {"evil.example/phish?x=", "com.example.other", {}},
      {"javascript:alert(1)", "com.example.other", {}},
  };
  Open();
  for (const Case& c : cases) {
    opened.clear();
    QelGameConfig::SetDeploymentSettings(StoreHosts(c.host));
    GameConfig::Instance().RemoteGameSettings = WithStoreId(c.storeId);
    PressOk();
    scene.StepSeconds(0.6);
    EXPECT_EQ(opened, c.opened) << c.host << " " << c.storeId;
  }
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the built-in id is used"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "no store page to open"));
}

}  // namespace
