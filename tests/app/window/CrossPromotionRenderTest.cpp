/*
 * Starts the windowed game against a loopback backend that offers one promotion and checks that
 * its video plays on the main menu. The fixture prepares the backend's handshake first and starts
 * the game last. The test waits until the promotion is visible, finds the middle of its video on
 * the screen, and samples that one pixel frame after frame. Each test video frame has its own
 * colour, so the sampled colours tell which frame is shown and in what order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonText.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "services/QelGmCrossPromotion.h"
#include "services/crosspromotion/CrossPromotionElement.h"
#include "services/crosspromotion/CrossPromotionVideoElement.h"
#include "tests/app/window/RecordedGameFixture.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/TestVideo.h"

namespace {

using engine::Rgba8;
using engine::RgbaImage;
using Qelvane::Plugins::QelGameMaster::CrossPromotionElement;
using Qelvane::Plugins::QelGameMaster::QelGmCrossPromotion;
using testing_support::LoopbackBackend;
using testing_support::TestVideo;

constexpr int kFrames = LoopbackBackend::kPromotionVideoFrames;

// Which test video frame the pixel shows; -1 for none of them.
int FrameOf(Rgba8 pixel) {
  // The first frame colour within the tolerance of 24 wins, which absorbs small colour shifts from
  // video decoding and drawing.
  for (int index = 0; index < kFrames; ++index)
    if (testing_support::NearPixel(pixel, TestVideo::ColourOf(index), 24)) return index;
  return -1;
}

/// The windowed game's bring-up online against a loopback backend that offers a promotion, drawn headless at
/// 1280 × 720 as --screenshots does.
class CrossPromotionRenderTest : public testing_support::RecordedGameFixture {
 protected:
  void SetUp() override {
    backend.ServePromotionVideo("5", LoopbackBackend::PromotionVideo());
    engine::json::Object handshake = LoopbackBackend::DefaultHandshakeReply();
    // The handshake carries its game settings as JSON text inside a string, so they are parsed,
    // changed and dumped back into a string rather than set in place.
    engine::json::Object settings = engine::json::Parse(handshake.Find("gameSettings")->AsString()).value->AsObject();
    settings.Set("crossPromotionEnabled", true);
    handshake.Set("gameSettings", engine::json::Dump(settings));
    handshake.Set("crossPromotion", backend.PromotionRecord("5"));
    backend.AddPath(LoopbackBackend::kInitializePath, std::move(handshake));
    app::AppOptions options = SeededOptions(app::Reachability::Online);
    options.backendUrl = backend.BaseUrl();
    // The start comes last because the game needs the backend's address in its options and the
    // finished handshake reply waiting there.
    StartGame(options);
  }

  LoopbackBackend backend;
};

TEST_F(CrossPromotionRenderTest, TheMainMenuPlaysThePromotionsVideoOnALoopBesideItsButtons) {
  CrossPromotionElement* element = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        element = game->GetEngine().GetScene().FindFirstActive<CrossPromotionElement>();
        return element != nullptr && element->PanelActive() && QelGmCrossPromotion::IsCrossPromotionVisible();
      },
      15.0))
      << "the handshake's promotion is cached and shown on the main menu";
  ASSERT_TRUE(Qelvane::Plugins::QelNavigation::Nav::Panel()->CompareActiveContentType("MainMenuPanel"));
  engine::GameObject& video = element->CrossPromotionVideo->GetGameObject();
  const auto corners = engine::ui::RectTransform::Of(video).GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the video, well
  // away from edges that blend with the menu.
  const int x = static_cast<int>(std::lround((corners[0].x + corners[2].x) / 2.0f));
  const int y = static_cast<int>(std::lround((corners[0].y + corners[2].y) / 2.0f));
  EXPECT_LT(corners[2].x, kWidth / 2.0f) << "on the left of the screen";

  std::vector<int> seen;
  for (int step = 0; step < 150 && seen.size() < 8; ++step) {
    Frame();
    const int shown = FrameOf(testing_support::ScreenPixel(Picture(), x, y));
    // Repeats and unrecognised colours are dropped: samples 3, 3, -1, 4, 4, 5 are kept as 3, 4, 5.
    // The video may thus stay on one frame over several drawn ones.
    if (shown >= 0 && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
  }
  ASSERT_GE(seen.size(), 7u) << "the drawn video moves on frame by frame";
  // The modulo lets the last frame be followed by frame 0, so a wrap counts as a correct step
  // while a skipped frame fails.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % kFrames) << "and loops";
  const RgbaImage image = Picture();
  ASSERT_TRUE(image.SavePng(Pictures() / "MainMenuPanelCrossPromotion.png"));
  if (const char* keep = std::getenv("ZINTAR_KEEP_PICTURES"))
    image.SavePng(std::filesystem::path(keep) / "MainMenuPanelCrossPromotion.png");
}

}  // namespace
