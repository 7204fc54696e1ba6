/*
 * Renders the shared popup over a plain coloured panel in a headless GL context, then compares
 * pixels and sends clicks to prove that drawing order and pointer order agree. SetUp opens the
 * panel and leaves it active, ShowPopup puts the popup on top, and both buttons write to one click
 * list, so its content tells who received a click. Picture checks work on single pixels with a
 * tolerance, first with the panel alone, then with the popup, then with its window switched off.
 * On a machine without a suitable GL the test is skipped.
 */
#include "ui/popups/GeneralInformationPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/SystemScreensScene.h"
#include "ui/buttons/CustomizableButtonElement.h"

namespace {

namespace models = Qelvane::Plugins::QelNavigation::Models;
using engine::Color;
using engine::Rgba8;
using engine::RgbaImage;
using engine::ui::Vector2;
using Game::Scripts::Models::CustomizableButtonParams;
using Game::Scripts::Models::NavParams::GeneralInformationPopupParams;
using Game::Scripts::Views::GeneralInformationPopup;
using Qelvane::Plugins::QelNavigation::Nav;
using testing_support::NearPixel;
using testing_support::ScreenPixel;
using testing_support::ToPixel;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr Color kPanelColor{1.0f, 0.55f, 0.0f, 1.0f};

/// A full-screen panel of one colour that hides and reports at once when closed.
class ColourPanel final : public models::PanelView {
 public:
  // Reports the closing directly after the base class has handled it, as this panel has no closing
  // animation to wait for.
  void Close() override {
    PanelView::Close();
    OnClosed();
  }
};

/// The middle of an interface rectangle, in screen pixels.
Vector2 Centre(const engine::ui::RectTransform& rect) {
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle: x from 400 to 880
  // gives 640.
  const auto corners = rect.GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

/// The shared popup drawn at 1280 × 720 over a panel of the system screens' canvas, with the event system
/// taking the pointer.
class GeneralInformationPopupRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    // Skipping returns from SetUp before the rest is built. The test body is then not run, but
    // TearDown is, which is why it tests device for null.
    if (device == nullptr) GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine: " << reason;
    events = std::make_unique<engine::ui::EventSystem>(scene.sim.engine);

    engine::GameObject* object = engine::GameObject::Create("ColourPanel", &scene.panels->GetGameObject());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*object);
    // Anchors on opposite corners of the parent and a zero size difference stretch the panel over
    // the whole canvas.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    object->AddComponent<engine::ui::Image>()->SetColor(kPanelColor);
    object->AddComponent<engine::ui::Button>()->OnClick().AddListener([this] { clicks.push_back("panel"); });
    auto* panel = object->AddComponent<ColourPanel>();
    // Inactive before it is registered, so that ChangePanel is what brings it on screen.
    object->SetActive(false);
    scene.panels->AddDefinition("ColourPanel", *panel, Qelvane::Plugins::QelNavigation::ContentManagerBase::kDefaultVariation);
    scene.panels->ChangePanel("ColourPanel", models::NavigationType::Queue, models::PanelTransitionType::None);
    scene.StepSeconds(0.5);
    ASSERT_TRUE(testing_support::Shown(object)) << "the panel opened";
  }

  void TearDown() override {
    if (device != nullptr) testing_support::KeepPictureOnFailure(picture, "frame");
  }

  RgbaImage DrawFrame() {
    // Keeps a copy for TearDown, which hands it over for saving if the test failed.
    picture = Redraw();
    return picture;
  }

  /// Draws the scene as it stands now, between frames.
  RgbaImage Redraw() {
    // Steps no frame and leaves picture as it is, so a test can draw a temporary change without
    // replacing the picture kept for a failure.
    device->Render();
    return device->ReadPixels();
  }

  /// Presses and releases the pointer at the screen point and runs the frame that routes it.
  void Click(Vector2 point) {
    // Both events are queued before the single step, so one frame handles the whole click.
    events->Input().Press(point);
    events->Input().Release(point);
    scene.Step();
  }

  /// Queues the popup with one button and runs frames until it has opened and settled.
  void ShowPopup() {
    std::vector<CustomizableButtonParams> buttons;
    // The action records the click and then closes the popup itself; the request below is not
    // closable, so the test relies on this button to end it.
    buttons.emplace_back("Ok", Color{0.1f, 0.3f, 0.9f, 1.0f}, [this] {
      clicks.push_back("popup");
      Nav::Popup()->Close(GeneralInformationPopupParams::kContentType);
    });
    scene.popups->Register(
        std::make_shared<GeneralInformationPopupParams>("Over the panel", std::nullopt, false, std::move(buttons)));
    // The frame limit keeps a popup that fails to open from hanging the test; the assertion after
    // the loop then reports it.
    for (int frame = 0; frame < 64 && scene.popups->ActivePopupView() != popup; ++frame) scene.Step();
    ASSERT_EQ(scene.popups->ActivePopupView(), popup);
    scene.StepSeconds(0.5);
  }

  std::vector<std::string> clicks;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  GeneralInformationPopup* popup = scene.View<GeneralInformationPopup>("GeneralInfoPopup");
  std::unique_ptr<engine::GlRenderDevice> device;
  // Declared after scene, whose engine it uses, and therefore destroyed before it.
  std::unique_ptr<engine::ui::EventSystem> events;
  /// The frame drawn last; written out when the test fails.
  RgbaImage picture;
};

TEST_F(GeneralInformationPopupRenderTest, APopupOverAPanelIsDrawnAboveItAndTakesTheClick) {
  const Vector2 screenMiddle{kWidth / 2.0f, kHeight / 2.0f};
  const RgbaImage panelOnly = DrawFrame();
  // Establishes that the bare panel really shows its colour, which the later dimming checks build
  // on.
  EXPECT_PRED3(NearPixel, ScreenPixel(panelOnly, kWidth / 2, kHeight / 2), ToPixel(kPanelColor), 1);

  ASSERT_NE(popup, nullptr);
  ShowPopup();
  const RgbaImage image = DrawFrame();
  const engine::ui::RectTransform& window = *popup->WrapperRectTransform.Get();
  const Vector2 middle = Centre(window);
  const auto corners = window.GetWorldCorners();
  const Color dim = scene.popups->BackgroundImage.Get()->GetColor();
  // What remains of the panel under a background of opacity a is 1 - a. At a = 0.5 the panel's (1,
  // 0.55, 0) would become (0.5, 0.275, 0). The background's own colour is not added, so the
  // expected value holds for a black one.
  const float behind = 1.0f - dim.a;
  const Rgba8 dimmedPanel =
      ToPixel(Color{kPanelColor.r * behind, kPanelColor.g * behind, kPanelColor.b * behind, 1.0f});
  EXPECT_PRED3(NearPixel, ScreenPixel(image, 8, 8), dimmedPanel, 3)
      << "outside the window the panel shows through the popup's dimming background";

  // Without its window the popup leaves the dimmed panel; with it, the window covers the panel there.
  window.GetGameObject().SetActive(false);
  // Drawn without stepping a frame, so apart from the window nothing in the scene moves between
  // the two pictures.
  const RgbaImage withoutWindow = Redraw();
  window.GetGameObject().SetActive(true);
  // The middle and two points 12 pixels inside the window's edges, so a window drawn only in part
  // is noticed as well.
  const Vector2 inside[] = {middle, {corners[0].x + 12.0f, middle.y}, {middle.x, corners[1].y - 12.0f}};
  for (const Vector2 point : inside) {
    SCOPED_TRACE(testing::Message() << "at " << point.x << ", " << point.y);
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    // Both pictures are needed: this one proves the pixel would show the dimmed panel, so the
    // difference below can come only from the window. The limit there is 24 instead of 3, to
    // demand a clear difference and not mere rounding.
    EXPECT_PRED3(NearPixel, ScreenPixel(withoutWindow, x, y), dimmedPanel, 3);
    EXPECT_FALSE(NearPixel(ScreenPixel(image, x, y), dimmedPanel, 24)) << "the window is drawn over the panel";
    EXPECT_FALSE(NearPixel(ScreenPixel(image, x, y), ToPixel(kPanelColor), 40));
  }
  // Asks the raycaster directly, apart from the event system, whether what is drawn on top is also
  // hit first.
  engine::GameObject* hit = engine::ui::GraphicRaycaster::Raycast(middle);
  EXPECT_TRUE(hit != nullptr && hit->IsChildOf(&popup->GetGameObject())) << "the pointer hits the popup there too";

  // The same point at which the panel was seen through the background above, outside the popup's
  // window.
  Click({8.0f, 8.0f});
  EXPECT_TRUE(clicks.empty()) << "the dimming background keeps the click from the panel";
  // The reference has to be live before the next line follows it to find the button's position.
  ASSERT_TRUE(popup->Buttons.at(0).IsLive());
  Click(Centre(engine::ui::RectTransform::Of(popup->Buttons[0].Get()->GetGameObject())));
  EXPECT_EQ(clicks, std::vector<std::string>{"popup"}) << "the popup's button ran its action, the panel's did not";
  scene.StepSeconds(0.5);
  EXPECT_EQ(scene.popups->ActivePopupView(), nullptr);

  // Clicks where the window used to be, which proves that no invisible part of the popup still
  // catches the pointer.
  Click(screenMiddle);
  EXPECT_EQ(clicks, (std::vector<std::string>{"popup", "panel"})) << "with the popup gone the panel takes clicks";
}

}  // namespace
