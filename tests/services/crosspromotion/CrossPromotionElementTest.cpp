/*
 * Drives the cross-promotion panel from handshake to screen: the backend's reply enables the
 * feature and names promotion 5, its video is cached, and an element built like the game's own
 * plays it. The tests then change one condition, such as VIP state, ads, screen visibility, a tap
 * or a broken file, and compare the panel, the player, the global visibility flag and the requests
 * the backend received. HandshakeAndCache comes before CreateElement in each test, and time moves
 * only when the simulated engine is stepped. Frames are recognised by the colour at the texture's
 * centre.
 */
#include "services/crosspromotion/CrossPromotionElement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/DeploymentSettings.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/QelGmCrossPromotion.h"
#include "services/crosspromotion/CrossPromotionVideoElement.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestVideo.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::json::Object;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::CrossPromotionElement;
using Qelvane::Plugins::QelGameMaster::CrossPromotionVideoElement;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmCrossPromotion;
using testing_support::LoopbackBackend;
using testing_support::TestVideo;
using namespace std::chrono_literals;

// Shown() tries each index below this count.
constexpr int kFrames = LoopbackBackend::kPromotionVideoFrames;

// Notes whether the element's play button was locked when the store page opened.
class RecordingStorePageOpener final : public engine::StorePageOpener {
 public:
  // The list is held by reference and stays with the fixture, so it has to be alive whenever Open
  // is called.
  RecordingStorePageOpener(std::vector<std::string>& opened, std::function<bool()> locked)
      : opened_(opened), locked_(std::move(locked)) {}
  // The lock is asked for at the moment of opening, since the button is unlocked again by the time
  // the test can look at it.
  void Open(std::string_view url) override { opened_.push_back(std::string(url) + (locked_() ? " (locked)" : "")); }

 private:
  std::vector<std::string>& opened_;
  std::function<bool()> locked_;
};

// Prepares device, settings and backend in the constructor, but neither starts the game nor builds
// the element, so a test can still change what the backend serves.
class CrossPromotionElementTest : public ::testing::Test {
 protected:
  CrossPromotionElementTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::DeviceServices services =
        engine::DesktopDeviceServices(data.Path(), engine::ReachabilityMode::Online);
    // The lambda reads playButton when a page opens, not now: here the pointer is still null, and
    // CreateElement fills it later. Without a button the answer is "not locked".
    services.storePage = std::make_unique<RecordingStorePageOpener>(opened, [this] {
      return playButton != nullptr && !playButton->Interactable();
    });
    // The services are moved away here, so the store page opener has to be replaced before this
    // line.
    engine::Device::Install(std::move(services));
    Qelvane::Models::DeploymentSettings settings;
    // This host is the start of the store address that the tap test expects.
    settings.androidStoreHost = "play.example.com";
    Qelvane::Models::QelGameConfig::SetDeploymentSettings(settings);
    backend.ServePromotionVideo("5", LoopbackBackend::PromotionVideo());
    Object reply = LoopbackBackend::DefaultHandshakeReply();
    // gameSettings is a string that itself holds JSON, so it is parsed, changed and dumped back
    // into a string; setting the flag on the outer reply would not reach it.
    Object game = engine::json::Parse(reply.Find("gameSettings")->AsString()).value->AsObject();
    game.Set("crossPromotionEnabled", true);
    reply.Set("gameSettings", engine::json::Dump(game));
    reply.Set("crossPromotion", backend.PromotionRecord("5"));
    // The changed reply has to be in place before QelGm::Initialize sends the handshake.
    backend.AddPath(LoopbackBackend::kInitializePath, reply);
  }

  // Starts the player data, then the game manager, and steps until a promotion is ready to show. A
  // failed ASSERT here ends this helper only, as in any GoogleTest helper function.
  void HandshakeAndCache() {
    run.BringUp();
    run.sim.StepFrames(3);
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGmCrossPromotion::CrossPromotionInfoReady(); }, 5s));
  }

  // The element as a screen holds it: a screen object, the element under it with its background, the masked video
  // (which stays active, so it can prepare while the rest is hidden) and the container with the name and button.
  void CreateElement() {
    screen = GameObject::Create("Screen");
    GameObject* object = GameObject::Create("CrossPromotion", screen);
    object->SetActive(false);  // its references are set before it wakes, as the content does
    auto* background = GameObject::Create("Background", object)->AddComponent<engine::ui::Image>();
    GameObject* maskObject = GameObject::Create("Mask", object);
    auto* mask = maskObject->AddComponent<engine::ui::Image>();
    auto* maskButton = maskObject->AddComponent<engine::ui::Button>();
    // The video hangs under the mask and not under the container, so hiding the name and button
    // does not stop it from preparing.
    GameObject* video = GameObject::Create("Video", maskObject);
    feed = video->AddComponent<engine::ui::RawImage>();
    player = video->AddComponent<engine::VideoPlayer>();
    videoElement = video->AddComponent<CrossPromotionVideoElement>();
    GameObject* container = GameObject::Create("Container", object);
    GameObject* play = GameObject::Create("PlayButton", container);
    play->AddComponent<engine::ui::Image>();
    playButton = play->AddComponent<engine::ui::Button>();
    name = GameObject::Create("GameName", container)->AddComponent<engine::ui::Text>();
    element = object->AddComponent<CrossPromotionElement>();
    element->CrossPromotionVideo = videoElement;
    element->MaskImage = mask;
    element->MaskButton = maskButton;
    element->PanelBackground = background;
    element->Container = container;
    element->PlayButtons = {playButton};
    element->GameNameText = name;
    // Activation comes last, when each reference is set, so the element finds its parts on its
    // first wake.
    object->SetActive(true);
  }

  // Which test video frame the texture's centre shows; -1 for none of them.
  int Shown() const {
    // Without a texture there is nothing to compare, which counts as no frame.
    const engine::RenderTexture* texture = videoElement->Texture();
    if (texture == nullptr) return -1;
    const engine::Rgba8 pixel = texture->Pixels().At(texture->Width() / 2, texture->Height() / 2);
    for (int index = 0; index < kFrames; ++index) {
      const engine::Rgba8 colour = TestVideo::ColourOf(index);
      // Video coding shifts colours a little, so each channel may be off by up to 23. For a
      // channel of 200, a pixel value of 177 still matches and 176 does not. The first matching
      // index wins, which relies on the test colours lying further apart than that.
      if (std::abs(pixel.r - colour.r) < 24 && std::abs(pixel.g - colour.g) < 24 && std::abs(pixel.b - colour.b) < 24)
        return index;
    }
    return -1;
  }

  // Both conditions are needed: the player can be running before the panel is visible. The result
  // is false when five seconds of stepping were not enough.
  bool WaitUntilShown() {
    return run.sim.StepUntil([&] { return element->PanelActive() && player->IsPlaying(); }, 5s);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::TempFolder data;
  LoopbackBackend backend;
  // Built after the backend, whose address it takes, and after the engine inside run.
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  std::vector<std::string> opened;
  // Plain pointers into the object tree that CreateElement builds; they are null until it has run
  // and do not own what they point to.
  GameObject* screen = nullptr;
  CrossPromotionElement* element = nullptr;
  CrossPromotionVideoElement* videoElement = nullptr;
  engine::VideoPlayer* player = nullptr;
  engine::ui::RawImage* feed = nullptr;
  engine::ui::Button* playButton = nullptr;
  engine::ui::Text* name = nullptr;
};

TEST_F(CrossPromotionElementTest, AReadyPromotionPlaysOnALoopIntoItsOwnTextureAndTheNextOneIsFetched) {
  HandshakeAndCache();
  CreateElement();
  ASSERT_TRUE(WaitUntilShown());
  EXPECT_TRUE(QelGmCrossPromotion::IsCrossPromotionVisible()) << "the ad policy hides the banner meanwhile";
  EXPECT_EQ(name->GetText(), "Promoted 5");
  ASSERT_NE(videoElement->Texture(), nullptr);
  EXPECT_EQ(videoElement->Texture()->Width(), 360);
  EXPECT_EQ(videoElement->Texture()->Height(), 480);
  EXPECT_EQ(feed->Texture(), videoElement->Texture());
  EXPECT_TRUE(feed->Enabled());
  // Holds the order of distinct frames. A frame that stays up for several steps is noted once, and
  // a step whose colour matches no frame is skipped.
  std::vector<int> seen;
  for (int step = 0; step < 90; ++step) {
    run.sim.StepFrames(1);
    const int shown = Shown();
    if (shown >= 0 && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
  }
  // Eight entries are one round of six and two more, enough to see the jump from the last frame to
  // the first.
  ASSERT_GE(seen.size(), 8u);
  // The recording may begin at any frame, so the expected order is counted from the first one
  // seen. With seen[0] = 4 it is 4, 5, 0, 1, 2, 3, 4, 5.
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 8), (std::vector<int>{seen[0], (seen[0] + 1) % 6,
                                                                                 (seen[0] + 2) % 6, (seen[0] + 3) % 6,
                                                                                 (seen[0] + 4) % 6, (seen[0] + 5) % 6,
                                                                                 seen[0], (seen[0] + 1) % 6}))
      << "frame by frame, and round again after the last";
  // Lets open requests finish first, so the counts below are final.
  ASSERT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, 5s));
  // Still one impression, although the video has gone round more than once.
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kPromotionImpressionPath).size(), 1u);
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kGetPromotionPath).size(), 1u);
}

TEST_F(CrossPromotionElementTest, BecomingVipHidesItAtOnceAndForGood) {
  HandshakeAndCache();
  CreateElement();
  ASSERT_TRUE(WaitUntilShown());
  // No frame is stepped between this call and the checks, so the element has to react inside the
  // change itself.
  QelPlayerData::SetIsVip(true);
  EXPECT_FALSE(element->PanelActive());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(feed->Enabled());
  EXPECT_FALSE(QelGmCrossPromotion::IsCrossPromotionVisible());
  // Taking VIP away and waiting two seconds gives the panel the chance to return, which it must
  // not use.
  QelPlayerData::SetIsVip(false);
  run.sim.StepSeconds(2.0);
  EXPECT_FALSE(element->PanelActive()) << "it stays off for the rest of its life";
}

TEST_F(CrossPromotionElementTest, TakingTheAdFreePackHidesIt) {
  HandshakeAndCache();
  CreateElement();
  ASSERT_TRUE(WaitUntilShown());
  // Here too the panel has to be gone before the call returns.
  QelPlayerData::SetIsAdsActive(false);
  EXPECT_FALSE(element->PanelActive());
  EXPECT_FALSE(QelGmCrossPromotion::IsCrossPromotionVisible());
}

TEST_F(CrossPromotionElementTest, ATapOpensTheStorePageWithThePlayButtonsLockedUntilTheRedirectEnds) {
  HandshakeAndCache();
  CreateElement();
  ASSERT_TRUE(WaitUntilShown());
  element->RedirectToAppStorePage();
  // The page was opened during the call, while the button refused taps; a second tap in that
  // moment could not open it twice.
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://play.example.com/store/apps/details?id=com.example.promoted5 (locked)"}));
  // By the time the call has returned the lock is released again.
  EXPECT_TRUE(playButton->Interactable());
  EXPECT_TRUE(playButton->Enabled());
  // The click report goes over the network, so it needs steps to arrive, unlike the opening of the
  // page.
  ASSERT_TRUE(run.sim.StepUntil(
      [&] { return !backend.RequestsTo(LoopbackBackend::kPromotionClickPath).empty() && !client.HasRequestsInFlight(); },
      5s));
}

TEST_F(CrossPromotionElementTest, ANewPromotionWaitsUntilTheScreenWasHiddenAndShowsWhenItComesBack) {
  HandshakeAndCache();
  CreateElement();
  ASSERT_TRUE(WaitUntilShown());
  // Promotion 8 is the one fetched after 5 was shown. Here it is known to the service, but not yet
  // to the element.
  ASSERT_TRUE(run.sim.StepUntil([] { return QelGmCrossPromotion::CrossPromotionData().Id == "8"; }, 5s));
  // One more second gives the element time to switch, so the check below means that it holds on to
  // 5 and is not merely slow.
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(element->CurrentPromotion().Id, "5") << "a promotion shown stays while its screen is open";
  EXPECT_TRUE(player->IsPlaying());

  // Hiding the parent deactivates the element without touching its own active flag, as when a
  // player leaves a screen.
  screen->SetActive(false);
  EXPECT_FALSE(QelGmCrossPromotion::IsCrossPromotionVisible()) << "a hidden screen shows no promotion";
  run.sim.StepFrames(5);
  EXPECT_EQ(element->CurrentPromotion().Id, "8");
  EXPECT_EQ(name->GetText(), "Promoted 8");
  // The new video gets time to prepare, yet being ready must not open the panel while the screen
  // is hidden.
  run.sim.StepSeconds(1.0);
  EXPECT_FALSE(element->PanelActive());
  screen->SetActive(true);
  ASSERT_TRUE(WaitUntilShown());
  EXPECT_TRUE(QelGmCrossPromotion::IsCrossPromotionVisible());
}

TEST_F(CrossPromotionElementTest, APromotionWithoutAPlayableFileIsNeverShown) {
  // Replaces the clip served by the constructor, so it must come before the handshake that leads
  // to the download. The record still becomes ready, because the bytes arrive; they just cannot be
  // played.
  backend.ServePromotionVideo("5", "not a video");
  HandshakeAndCache();
  CreateElement();
  run.sim.StepSeconds(2.0);
  EXPECT_FALSE(element->PanelActive());
  EXPECT_FALSE(QelGmCrossPromotion::IsCrossPromotionVisible());
  // An impression is reported for a promotion that was shown, so none may be sent here.
  EXPECT_TRUE(backend.RequestsTo(LoopbackBackend::kPromotionImpressionPath).empty());
}

}  // namespace
