/*
 * Draws the in-match display into an image and judges the pixels, to catch faults of layout and
 * pictures that the object tree can't show. The fixture sets a black sky so that bright or
 * coloured pixels can only come from what a test places. Bounds reduces an image to the box around
 * the pixels that match a test, and the expectations then compare such boxes with the screen and
 * with each other. The order matters throughout: place the objects, size the device, draw, then
 * measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/MatchDisplayTemplates.h"
#include "content/MatchScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Template.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "gameplay/display/InGameProfileElement.h"
#include "gameplay/display/ZintarStageElement.h"
#include "leagues/CountryFlagsContainer.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/LogRecorder.h"

namespace {
/// The in-match display's pieces placed on a screen canvas of their own, as the in-match panel places them.
engine::GameObject* PlacedDisplay(const Game::Zintar::Content::MatchDisplayPieces& pieces) {
  engine::GameObject* root = engine::GameObject::Create("MatchDisplay");
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->SetReferenceResolution({1080.0f, 1920.0f});
  // A value of one half lets width and height weigh equally in the scaling, so one layout serves
  // both the landscape and the portrait screen.
  canvas->SetMatchWidthOrHeight(0.5f);
  Game::Zintar::Content::PlaceMatchDisplay(*root, pieces);
  return root;
}

using engine::GameObject;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::ScreenPixel;

/// The smallest box (left, bottom, right, top in screen pixels, y up, ends excluded) of the pixels that match.
template <class Match>
std::vector<int> Bounds(const RgbaImage& image, Match match) {
  // Starts inside out, with left and bottom at the far edges and right and top at 0. If nothing
  // matches it stays so, and callers tell an empty result by left not being less than right. A
  // single match at (10, 20) gives 10, 20, 11, 21.
  std::vector<int> box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (match(ScreenPixel(image, x, y)))
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
  return box;
}

// The high limit on all three channels leaves out the half-blended edges of letters and the faint
// rings of the pips.
bool White(Rgba8 pixel) { return pixel.r > 240 && pixel.g > 240 && pixel.b > 240; }

/// The in-match display over a black sky, with the game's English terms.
class MatchDisplayRenderTest : public testing_support::EglRenderTest {
 protected:
  void SetUp() override {
    EglRenderTest::SetUp();
    // Without a device there is nothing to draw on, so the rest of the setup is left out.
    if (device == nullptr) return;
    engine::RenderSettings::SetSkyboxColor(engine::Color::Black());
  }

  /// Places the display with its banner showing; returns the banner's text.
  engine::ui::Text& PlaceDisplay() {
    GameObject& display = *PlacedDisplay(pieces);
    auto* banner = display.GetComponentInChildren<Game::Zintar::Scripts::Views::Elements::ZintarStageElement>(true);
    banner->StageText->SetText("STAGE 1/5");
    // The text is switched on by hand because no match is running here to do it.
    banner->StageText->GetGameObject().SetActive(true);
    return *banner->StageText;
  }

  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  Game::Zintar::Content::MatchDisplayPieces pieces = Game::Zintar::Content::MakeMatchDisplayPieces();
};

TEST_F(MatchDisplayRenderTest, TheBannerShowsInTheUpperMiddleOfLandscapeAndPortraitScreensWithThePipsAboveIt) {
  engine::ui::Text& banner = PlaceDisplay();
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(width);
    device->Resize(width, height);
    // The previous round ended with the banner hidden, so it has to be shown again before this
    // size is drawn.
    banner.GetGameObject().SetActive(true);
    const RgbaImage image = DrawFrame();
    const std::vector<int> text = Bounds(image, White);
    ASSERT_LT(text[0], text[2]) << "the banner's white text is drawn";
    EXPECT_GT(text[1], height / 2) << "in the upper half";
    EXPECT_LT(text[3], height);
    EXPECT_GT(text[0], 0);
    EXPECT_LT(text[2], width);
    // The middle of the text may be off by 5% of the width: on the 1280 pixel screen, 64 pixels
    // either side of 640.
    EXPECT_NEAR(0.5 * (text[0] + text[2]), width / 2.0, width * 0.05) << "centred";
    // The empty pips, faint rings over the black sky, drawn alone.
    banner.GetGameObject().SetActive(false);
    // The limit of 60 is low enough for the faint rings but would also catch the text, hence the
    // second frame without the banner.
    const std::vector<int> pips = Bounds(DrawFrame(), [](Rgba8 pixel) { return pixel.r > 60; });
    ASSERT_LT(pips[0], pips[2]);
    EXPECT_GT(pips[1], text[3]) << "the score rows lie above the banner";
    EXPECT_LT(pips[3], height);
  }
}

TEST_F(MatchDisplayRenderTest, TheDisplayAndTheShootersLabelsShowNoPlaceholderPicture) {
  device->Resize(1280, 720);
  PlaceDisplay();
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  const auto flags = Game::Zintar::Content::MakeCountryFlags();
  const char* codes[] = {"FR", "NaN", "US"};
  for (int i = 0; i < 3; ++i) {
    GameObject* shooter = GameObject::Create("Shooter");
    // Spreads the three shooters evenly at x = -8, 0 and 8, so their labels stand side by side in
    // front of the camera.
    shooter->GetTransform().SetPosition({-8.0f + 8.0f * static_cast<float>(i), -7.0f, 30.0f});
    auto& label = Game::Zintar::Content::AddShooterLabel(*shooter);
    label.SetSprite(flags->GetFlag(codes[i]));
    label.SetName("Shooter");
    label.Enable();
  }

  // Recording begins after everything is placed, so the check covers the errors raised by drawing
  // the frame.
  testing_support::LogRecorder log;
  const RgbaImage image = DrawFrame();
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "No picture for the sprite"));
  std::vector<Rgba8> placeholder;
  for (const char* name : {"FlagOutline", "FlagFR", "FlagNaN", "FlagUS", "ScorePipEmpty", "ScorePip"}) {
    const RgbaImage picture = engine::GeneratedTexture::ForName(name);
    // Two samples eight pixels apart are taken from each generated picture, so that a pattern of
    // two shades is recognised by either.
    placeholder.push_back(picture.At(0, 0));
    placeholder.push_back(picture.At(8, 0));
  }
  const std::vector<int> found = Bounds(image, [&](Rgba8 pixel) {
    return std::any_of(placeholder.begin(), placeholder.end(),
                       [&](Rgba8 shade) { return testing_support::NearPixel(pixel, shade, 2); });
  });
  // Here the inside-out box is the wanted result: with no matching pixel, left is 1280 and right
  // is 0.
  EXPECT_GE(found[0], found[2]) << "a placeholder's shade is drawn around (" << found[0] << ", " << found[1] << ")";
  // Makes sure that the labels were drawn at all; otherwise a frame without them would pass the
  // placeholder check.
  const std::vector<int> labels = Bounds(image, [](Rgba8 pixel) { return pixel.r > 150 && pixel.b < 80; });
  EXPECT_LT(labels[0], labels[2]) << "the French flag's red is drawn";
}

}  // namespace
