/*
 * Builds the plain popup and the taller one with a product card from the same helpers. The helpers
 * for the window and the video offer take the popup as a NotEnoughCoinsPopup, from which the
 * alternative derives, so both kinds get the same fields filled. Each helper places its parts in
 * the window and stores pointers to them in the popup, which writes the texts later. Positions
 * count from the centre of the parent, so a change of window size means checking the heights
 * passed to the helpers.
 */
#include "content/NotEnoughCoinsPopupTemplates.h"

#include "content/ScreenParts.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/GameRewardedButtonElement.h"
#include "ui/popups/AlternativeNotEnoughCoinsPopup.h"
#include "ui/popups/NotEnoughCoinsPopup.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using ::Game::Scripts::Models::NotEnoughCoinsPopupParams;
using ::Game::Scripts::Views::AlternativeNotEnoughCoinsPopup;
using ::Game::Scripts::Views::NotEnoughCoinsPopup;
using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::Elements::GameRewardedButtonElement;
using engine::GameObject;
using engine::ui::Vector2;

constexpr Vector2 kPlainWindowSize{900.0f, 640.0f};
constexpr Vector2 kAlternativeWindowSize{900.0f, 960.0f};
constexpr Vector2 kButtonSize{420.0f, 120.0f};
constexpr engine::Color kCardColor{0.14f, 0.24f, 0.42f, 1.0f};
constexpr engine::Color kRewardedColor{0.62f, 0.3f, 0.85f, 1.0f};

/// The window with its title and close button; returns the window.
GameObject& AddWindow(GameObject& root, NotEnoughCoinsPopup& popup, Vector2 size) {
  GameObject& window = parts::PopupWindow(root, size);
  // The title keeps its distance from the top edge at either size: in the 640 high window it is
  // centred at 320 - 70 = 250 and in the 960 high one at 410, so its 100 units of height end 20
  // below the edge.
  GameObject& title = parts::Centred(window, "Title", {0.0f, size.y / 2.0f - 70.0f}, {760.0f, 100.0f});
  parts::TermText(title, 54, "Popups/NotEnoughCoinsTitle");
  popup.CloseButton = &parts::CloseButton(window, size);
  return window;
}

/// The video offer centred at y: the two texts the popup writes and the rewarded button under them.
void AddVideoOffer(GameObject& window, NotEnoughCoinsPopup& popup, float y) {
  GameObject& container = parts::Centred(window, "RewardedCoinsContainer", {0.0f, y}, {820.0f, 330.0f});
  popup.RewardedCoinsContainer = &container;
  popup.GetRewardedCoinsFirst = &parts::PlainText(parts::Centred(container, "GetRewardedCoinsFirst", {0.0f, 120.0f},
                                                                 {800.0f, 70.0f}),
                                                  44);
  popup.GetRewardedCoinsSecond = &parts::PlainText(
      parts::Centred(container, "GetRewardedCoinsSecond", {0.0f, 50.0f}, {800.0f, 70.0f}), 36);
  GameObject& object = parts::Centred(container, "RewardedVideoButton", {0.0f, -90.0f}, kButtonSize);
  // Switched off while it is wired, so the rewarded element first wakes with its button, source
  // and listener set.
  object.SetActive(false);
  ButtonElement& button = parts::CaptionButton(object, kRewardedColor, "Popups/GetFreeCoinsButton", 44);
  // The object carries two button components: the captioned element, which the rewarded element
  // keeps as its Button, and this stock button, whose click starts the offer.
  auto* stock = object.AddComponent<engine::ui::Button>();
  auto* rewarded = object.AddComponent<GameRewardedButtonElement>();
  rewarded->Button = &button;
  rewarded->RewardedVideoSource = "NotEnoughCoins";
  stock->OnClick().AddPersistentListener(rewarded, "OnClicked", [ref = engine::Ref<GameRewardedButtonElement>(rewarded)] {
    if (GameRewardedButtonElement* offer = ref.Get()) offer->OnClicked();
  });
  object.SetActive(true);
  popup.RewardedVideoButton = rewarded;
}

/// The coin card of the offered product: its picture, the buy text and the buy button showing the price.
void AddProductCard(GameObject& window, AlternativeNotEnoughCoinsPopup& popup) {
  GameObject& card = parts::Centred(window, "ProductDisplay", {0.0f, 160.0f}, {820.0f, 400.0f});
  parts::Paint(card, kCardColor);
  popup.ProductDisplay = &card;
  GameObject& coin = parts::Centred(card, "CoinImage", {-250.0f, 40.0f}, {220.0f, 220.0f});
  popup.CoinImageView = &parts::Paint(coin, engine::Color::White());
  // The text box is 520 wide about 120 and so begins at -140, exactly where the 220 wide picture
  // centred at -250 ends; widening either makes them overlap.
  GameObject& amount = parts::Centred(card, "CoinAmountText", {120.0f, 60.0f}, {520.0f, 180.0f});
  engine::ui::Text& amountText = parts::PlainText(amount, 40);
  // The product's coin amount is drawn larger than the words around it.
  amountText.SetSizeTags(true);
  popup.CoinAmountText = &amountText;

  GameObject& buy = parts::Centred(card, "BuyButton", {120.0f, -120.0f}, kButtonSize);
  // Put together by hand rather than with CaptionButton, because its label is a price the popup
  // writes and not a fixed term.
  parts::Paint(buy, parts::kGoColor).SetRaycastTarget(true);
  auto* button = buy.AddComponent<ButtonElement>();
  button->SetContainer(&buy);
  popup.PriceText = &parts::PlainText(parts::Cover(buy, "PriceText"), 48);
  button->CustomAction.AddPersistentListener(
      &popup, "OnBuyButtonClicked", [ref = engine::Ref<AlternativeNotEnoughCoinsPopup>(&popup)] {
        if (AlternativeNotEnoughCoinsPopup* view = ref.Get()) view->OnBuyButtonClicked();
      });
}

}  // namespace

const engine::Template& NotEnoughCoinsPopupTemplate() {
  // The template takes its name from the content type constant of the popup's parameters, so the
  // two cannot differ.
  static const engine::Template popup(NotEnoughCoinsPopupParams::kPlainContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<NotEnoughCoinsPopup>();
    GameObject& window = AddWindow(root, *view, kPlainWindowSize);
    // The 330 high offer centred at -90 spans -255 to 75, between the title's lower edge at 200
    // and the window's bottom at -320.
    AddVideoOffer(window, *view, -90.0f);
  });
  return popup;
}

const engine::Template& AlternativeNotEnoughCoinsPopupTemplate() {
  static const engine::Template popup(NotEnoughCoinsPopupParams::kAlternativeContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<AlternativeNotEnoughCoinsPopup>();
    GameObject& window = AddWindow(root, *view, kAlternativeWindowSize);
    AddProductCard(window, *view);
    // The card spans -40 to 360, right up to the title, so the offer moves down to -270. It then
    // spans -435 to -105, which leaves 65 units under the card and 45 above the window's bottom.
    AddVideoOffer(window, *view, -270.0f);
  });
  return popup;
}

}  // namespace Game::Zintar::Content
