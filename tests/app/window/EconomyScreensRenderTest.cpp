/*
 * Opens the customization screen and the coin shop of an offline game and checks that prices and
 * amounts are drawn where the layout puts them. The fixture brings the game to its main menu; from
 * there each test opens its screen, by a tap or through the popup manager, and waits for the
 * recorded picture of it. It then compares two sources: the rectangles that the layout reports,
 * and the bounds of pixels of a known colour in the drawn picture. Text that is laid out well but
 * drawn elsewhere, cut off or missing therefore fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "content/ScreenParts.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/CustomizationPanel.h"
#include "economy/CustomizationTestElement.h"
#include "economy/FullPurchaseCustomizationItem.h"
#include "economy/UpgradeToggleElement.h"
#include "engine/core/GameObject.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupParams.h"
#include "tests/app/window/RecordedGameFixture.h"
#include "tests/support/EglRenderTest.h"
#include "ui/RewardIncrementBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/PremiumShopParameterGetter.h"
#include "ui/elements/PurchaseProductDisplayerElement.h"
#include "ui/popups/PremiumShopPopup.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using engine::ui::RectTransform;
using Game::Scripts::Views::PremiumShopPopup;
using Game::Scripts::Views::Panels::CustomizationPanel;
using Box = testing_support::ScreenBox;

/// A fresh offline game on its main menu, with the screens opened from it pictured.
class EconomyScreensRenderTest : public testing_support::RecordedGameFixture {
 protected:
  void SetUp() override {
    StartGame(SeededOptions(app::Reachability::Offline));
    // A skip raised while starting the game only leaves that function, so SetUp has to stop here
    // itself before it touches the panels.
    if (IsSkipped()) return;
    Run(0.5);
    // A fresh game may come up on another panel; the tests look for buttons of the main menu, so
    // it is opened when it is not active yet.
    if (!Panels().CompareActiveContentType("MainMenuPanel"))
      Panels().ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(1, 0));
    Run(0.5);
  }

  static nav::PanelManager& Panels() { return *nav::Nav::Panel(); }
  /// The active object of that name on the active panel.
  static engine::GameObject* OnPanel(const std::string& name) {
    std::vector<RectTransform*> rects;
    Panels().ActivePanelView()->GetGameObject().GetComponentsInChildren(rects);
    for (RectTransform* rect : rects)
      if (rect->GetGameObject().Name() == name && rect->GetGameObject().ActiveInHierarchy())
        return &rect->GetGameObject();
    return nullptr;
  }
  /// The price text of the first tile that shows its buy button.
  static engine::ui::Text* ShownPrice(const CustomizationPanel& panel) {
    // Tiles come in two classes with a price field of their own, hence the two casts. A tile of
    // neither class leaves the price null and is passed over, as is one whose price is hidden.
    for (auto* tile : panel.CustomizationElements) {
      engine::ui::Text* price = nullptr;
      if (auto* full = dynamic_cast<Game::Scripts::Views::Elements::FullPurchaseCustomizationItem*>(tile))
        price = full->PriceText.Get();
      if (auto* plain = dynamic_cast<Game::Scripts::Views::Elements::CustomizationTestElement*>(tile))
        price = plain->PriceText.Get();
      if (price != nullptr && price->GetGameObject().ActiveInHierarchy()) return price;
    }
    return nullptr;
  }
  static Box Grown(const Box& box, int by) { return {box[0] - by, box[1] - by, box[2] + by, box[3] + by}; }
  /// Whether the glyphs lie inside the text's box and are centred across it.
  static void ExpectWrittenIn(const Box& glyphs, const Box& text, int minWidth, const std::string& what) {
    // One pixel of slack on each side allows for rounding and soft glyph edges.
    EXPECT_GE(glyphs[0], text[0] - 1) << what;
    EXPECT_LE(glyphs[2], text[2] + 1) << what;
    EXPECT_GE(glyphs[1], text[1] - 1) << what;
    EXPECT_LE(glyphs[3], text[3] + 1) << what;
    // The minimum width catches text that is cut down to a glyph or two, which would still lie
    // inside its box.
    EXPECT_GT(glyphs[2] - glyphs[0], minWidth) << what << " is written out";
    // The middles are compared in whole pixels: a text box from 100 to 200 and glyphs from 120 to
    // 183 give 150 and 151, which is within the 4 allowed.
    EXPECT_NEAR((glyphs[0] + glyphs[2]) / 2, (text[0] + text[2]) / 2, 4) << what << " is centred in its box";
  }
  static bool White(Rgba8 pixel) { return pixel.r > 225 && pixel.g > 225 && pixel.b > 225; }
  // The limits on green and blue keep white text out: a pixel of 255, 255, 255 passes the red
  // limit but fails both others.
  static bool Gold(Rgba8 pixel) { return pixel.r > 220 && pixel.g > 170 && pixel.g < 235 && pixel.b < 130; }
};

TEST_F(EconomyScreensRenderTest, ATilesPriceIsWrittenOnItsBuyButtonWhereTheTileLaysItOut) {
  ASSERT_TRUE(Panels().CompareActiveContentType("MainMenuPanel"));
  engine::GameObject* button = OnPanel("CustomizationButton");
  ASSERT_NE(button, nullptr);
  Tap(RectTransform::Of(*button));
  // The wait is for the recorded picture of the screen rather than for the panel alone, so the
  // screen has been drawn by the time the test goes on.
  ASSERT_TRUE(RunUntil([this] { return Written("CustomizationPanel.png"); }, 3.0)) << "the menu's button opened the screen";
  Run(0.5);
  auto* panel = dynamic_cast<CustomizationPanel*>(Panels().ActivePanelView());
  ASSERT_NE(panel, nullptr);
  engine::ui::Text* price = ShownPrice(*panel);
  ASSERT_NE(price, nullptr) << "a hat on sale";
  EXPECT_EQ(price->GetText(), "3,000");

  const RgbaImage image = Picture();
  const Box text = PixelBox(RectTransform::Of(price->GetGameObject()));
  // The plate is the parent of the price text, so its rectangle is taken from there.
  const Box plate = PixelBox(RectTransform::Of(*price->GetGameObject().Parent()));
  const Rgba8 go = testing_support::ToPixel(Game::Zintar::Content::ScreenParts::kGoColor);
  auto green = [go](Rgba8 pixel) { return testing_support::NearPixel(pixel, go, 12); };
  // The search reaches 30 pixels beyond the plate on purpose. Searching the plate's own box would
  // cut off any green drawn outside it, and a plate drawn too large or shifted would look smaller
  // than it is.
  EXPECT_TRUE(Near(Bounds(image, Grown(plate, 30), green), plate, 3)) << "the buy button's plate fills its rectangle";
  const Box list = PixelBox(RectTransform::Of(panel->ScrollRect->GetGameObject()));
  EXPECT_GE(plate[0], list[0]);
  EXPECT_LE(plate[2], list[2]) << "inside the item list";
  ExpectWrittenIn(Bounds(image, Grown(plate, 30), White), text, 30, "the price");
  testing_support::KeepPictureOnFailure(image, "customization");
}

TEST_F(EconomyScreensRenderTest, TheVipTabShowsAPackCardWithItsPriceOnItsBuyButton) {
  engine::GameObject* button = OnPanel("CustomizationButton");
  ASSERT_NE(button, nullptr);
  Tap(RectTransform::Of(*button));
  ASSERT_TRUE(RunUntil([this] { return Written("CustomizationPanel.png"); }, 3.0));
  auto* panel = dynamic_cast<CustomizationPanel*>(Panels().ActivePanelView());
  ASSERT_NE(panel, nullptr);
  // The tab is only shown while the shop is available, and tapping a hidden one would make the
  // later checks fail for an unclear reason.
  ASSERT_TRUE(panel->VipToggleElement->GetGameObject().ActiveInHierarchy()) << "the shop is up";
  Tap(RectTransform::Of(panel->VipToggleElement->GetGameObject()));
  Run(0.5);
  ASSERT_FALSE(panel->PackDisplayerElements.empty());
  auto* card = panel->PackDisplayerElements.front();
  // The buy button must be visible before its pixels are searched, as an owned pack would have no
  // price to find.
  ASSERT_TRUE(card->BuyButton->GetGameObject().ActiveInHierarchy()) << "a new player owns no pack";
  EXPECT_EQ(card->PriceText->GetText(), "5.99");

  const RgbaImage image = Picture();
  image.SavePng(Pictures() / "CustomizationPanelVip.png");
  const Box text = PixelBox(RectTransform::Of(card->PriceText->GetGameObject()));
  const Box plate = PixelBox(RectTransform::Of(card->BuyButton->GetGameObject()));
  const Box cardBox = PixelBox(RectTransform::Of(card->GetGameObject()));
  EXPECT_GE(plate[0], cardBox[0]);
  EXPECT_LE(plate[2], cardBox[2]);
  EXPECT_GE(plate[1], cardBox[1]) << "the buy button lies on its card";
  ExpectWrittenIn(Bounds(image, Grown(plate, 30), White), text, 30, "the pack's price");
  testing_support::KeepPictureOnFailure(image, "vip");
}

TEST_F(EconomyScreensRenderTest, ACoinCardsAmountIsWrittenWhereTheCardLaysItOut) {
  engine::GameObject* entry = OnPanel("PremiumShopButton");
  ASSERT_NE(entry, nullptr);
  // The menu's entry opens from a later world; the shop opens with the parameters its tap gives.
  auto* getter = entry->GetComponent<Game::Scripts::Views::Elements::PremiumShopParameterGetter>();
  ASSERT_NE(getter, nullptr);
  // The getter returns general parameters, while the popup manager is given popup parameters; a
  // null result here means that the button's getter is set up for something else.
  auto params = std::dynamic_pointer_cast<nav::Models::PopupParams>(getter->Get());
  ASSERT_NE(params, nullptr);
  nav::Nav::Popup()->Register(params);
  ASSERT_TRUE(RunUntil([this] { return Written("PremiumShopPopup.png"); }, 3.0));
  Run(1.0);
  auto* popup = dynamic_cast<PremiumShopPopup*>(nav::Nav::Popup()->ActivePopupView());
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->CoinProductDisplayers.empty());
  auto* card = popup->CoinProductDisplayers.front().Get();
  // The amount is shown by a reward counter inside the card, so the text is reached through that
  // counter and not through the card itself.
  engine::ui::Text* amount = card->CoinAmountDisplayer->IncrementedRewardText.Get();
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->GetText(), "25,000");

  const RgbaImage image = Picture();
  const Box text = PixelBox(RectTransform::Of(amount->GetGameObject()));
  const Box cardBox = PixelBox(RectTransform::Of(card->GetGameObject()));
  EXPECT_GE(text[0], cardBox[0]);
  EXPECT_LE(text[2], cardBox[2]) << "the amount lies on its card";
  // Searched a little beyond the text's box, short of the coin picture above it.
  const Box around{text[0] - 20, text[1] - 4, text[2] + 20, text[3] + 4};
  ExpectWrittenIn(Bounds(image, around, Gold), text, 40, "the coin amount");
  const Box price = PixelBox(RectTransform::Of(card->PriceText->GetGameObject()));
  // Screen y grows upwards in these boxes: index 3 is the top edge of the price and index 1 the
  // bottom edge of the amount, so the price's top may reach that edge but not pass it.
  EXPECT_LT(price[3], text[1] + 1) << "the price sits below the amount";
  testing_support::KeepPictureOnFailure(image, "shop");
}

}  // namespace
