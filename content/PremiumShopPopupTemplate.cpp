/*
 * Assembles the premium shop popup as a tree of objects and hands the popup view pointers to the
 * parts it works with. The template's builder places the top row, then the offer block, the coin
 * cards and the bottom strip; its helpers create objects under a given parent and store them in
 * the fields of the view or element that drives them. Fixed wording is given here as term keys,
 * while prices and amounts are left for the behaviours to write.
 */
#include "content/PremiumShopPopupTemplate.h"

#include <string>

#include "content/CounterTemplates.h"
#include "content/ScreenParts.h"
#include "economy/PremiumShopPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/RewardIncrementBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/GameRewardedButtonElement.h"
#include "ui/elements/HourlyRewardElement.h"
#include "ui/elements/HourlyRewardRemainingTimeElement.h"
#include "ui/elements/PurchaseProductDisplayerElement.h"
#include "ui/popups/PremiumShopPopup.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using ::Game::Scripts::Views::PremiumShopPopup;
using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::Elements::GameRewardedButtonElement;
using ::Game::Scripts::Views::Elements::HourlyRewardElement;
using ::Game::Scripts::Views::Elements::HourlyRewardRemainingTimeElement;
using ::Game::Scripts::Views::Elements::PurchaseProductDisplayerElement;
using engine::GameObject;
using engine::ui::Vector2;

constexpr Vector2 kWindowSize{1000.0f, 1000.0f};
constexpr Vector2 kOfferSize{920.0f, 360.0f};
constexpr Vector2 kCardSize{220.0f, 330.0f};
constexpr int kCoinCards = 4;
// Vertical positions count from the window's centre. The offer spans y -30 to 330 and the cards
// -380 to -50, which leaves 20 units between them and 20 more above the strip, whose top is at
// -400. A new height or centre has to keep these gaps.
constexpr float kOfferY = 150.0f;
constexpr float kCardsY = -215.0f;
constexpr engine::Color kPlateColor{0.16f, 0.27f, 0.48f, 1.0f};
constexpr engine::Color kOfferColor{0.45f, 0.2f, 0.62f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1.0f};

/// A text the popup writes, in gold for the figures that sell.
engine::ui::Text& AddText(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                          engine::Color color = engine::Color::White()) {
  engine::ui::Text& text = parts::PlainText(parts::Centred(parent, name, position, size), fontSize);
  text.SetColor(color);
  return text;
}

/// A button plate whose caption the popup writes; the game button has the plate as container.
ButtonElement& AddPriceButton(GameObject& object, engine::Color color, engine::ui::Text** caption) {
  parts::Paint(object, color).SetRaycastTarget(true);
  auto* button = object.AddComponent<ButtonElement>();
  button->SetContainer(&object);
  *caption = &parts::PlainText(parts::Cover(object, "Price"), 36);
  return *button;
}

/// The earned-amount counter that shows a product's coins.
::Game::Scripts::UI::RewardIncrementBehaviour* AddCoinAmount(GameObject& parent, Vector2 position, int fontSize) {
  GameObject& object = parts::Centred(parent, "CoinAmount", position, {200.0f, 56.0f});
  auto* counter = object.AddComponent<::Game::Scripts::UI::RewardIncrementBehaviour>();
  engine::ui::Text& text = parts::PlainText(parts::Cover(object, "Amount"), fontSize);
  text.SetColor(kGold);
  counter->IncrementedRewardText = &text;
  return counter;
}

// The index decides only the card's name and its place in the row; which product the card shows is
// not set here.
PurchaseProductDisplayerElement& AddCoinCard(GameObject& row, int index) {
  // Centres the row on x 0 with 12 units between cards. For four cards, index 0 gives (0 - 1.5) *
  // 232 = -348 and index 3 gives 348, so the outer edges lie at -458 and 458, just inside the
  // offer block's 460.
  const float x = (static_cast<float>(index) - (kCoinCards - 1) / 2.0f) * (kCardSize.x + 12.0f);
  GameObject& object = parts::Centred(row, "CoinProduct" + std::to_string(index + 1), {x, 0.0f}, kCardSize);
  parts::Paint(object, kPlateColor);
  auto* card = object.AddComponent<PurchaseProductDisplayerElement>();
  GameObject& picture = parts::Centred(object, "ProductImage", {0.0f, 70.0f}, {130.0f, 130.0f});
  card->ProductImage = &parts::Paint(picture, engine::Color::White());
  card->CoinAmountDisplayer = AddCoinAmount(object, {0.0f, -30.0f}, 38);
  GameObject& buy = parts::Centred(object, "BuyButton", {0.0f, -115.0f}, {190.0f, 76.0f});
  engine::ui::Text* price = nullptr;
  ButtonElement& button = AddPriceButton(buy, parts::kGoColor, &price);
  card->PriceText = price;
  // The listener keeps a Ref and asks it for the card at each click, so a click that finds no card
  // does nothing.
  button.CustomAction.AddPersistentListener(card, "OnBuyButtonClicked",
                                            [ref = engine::Ref<PurchaseProductDisplayerElement>(card)] {
                                              if (PurchaseProductDisplayerElement* target = ref.Get())
                                                target->OnBuyButtonClicked();
                                            });
  return *card;
}

// Unlike a coin card, the offer has no element of its own: its parts go straight into the popup's
// fields.
void AddOffer(GameObject& window, PremiumShopPopup& popup) {
  GameObject& block = parts::Centred(window, "PackContainer", {0.0f, kOfferY}, kOfferSize);
  parts::Paint(block, kOfferColor);
  popup.PackContainer = &block;
  GameObject& thumbnail = parts::Centred(block, "Thumbnail", {-330.0f, 20.0f}, {220.0f, 220.0f});
  popup.ThumbnailImage = &parts::Paint(thumbnail, engine::Color::White());
  // Overlaps the thumbnail's lower right corner: the ball starts at x -245, the thumbnail ends at
  // -220.
  GameObject& ball = parts::Centred(block, "Ball", {-190.0f, -90.0f}, {110.0f, 110.0f});
  popup.BallImage = &parts::Paint(ball, engine::Color::White());
  // The bonus column ends at x 100 and the value texts start at 105 (275 - 170), so neither can
  // grow towards the other.
  popup.BonusTextUp = &AddText(block, "BonusValue", {-20.0f, 90.0f}, {240.0f, 70.0f}, 52, kGold);
  popup.BonusTextDown = &AddText(block, "BonusLabel", {-20.0f, 35.0f}, {240.0f, 44.0f}, 30);
  // The value terms draw their figures at a size of their own, a little above the line's.
  popup.ValueTextUp = &AddText(block, "ValueUp", {275.0f, 120.0f}, {340.0f, 56.0f}, 22);
  popup.ValueTextUp->SetSizeTags(true);
  popup.ValueTextDown = &AddText(block, "ValueDown", {275.0f, 80.0f}, {340.0f, 40.0f}, 22);
  popup.ValueTextDown->SetSizeTags(true);
  GameObject& coins = parts::Centred(block, "OfferCoins", {200.0f, -20.0f}, {300.0f, 64.0f});
  popup.CoinAmountText = &parts::PlainText(coins, 48);
  popup.CoinAmountText->SetColor(kGold);
  GameObject& take = parts::Centred(block, "SpecialOfferButton", {200.0f, -115.0f}, {300.0f, 96.0f});
  engine::ui::Text* price = nullptr;
  popup.SpecialOfferButton = &AddPriceButton(take, parts::kGoColor, &price);
  popup.SpecialOfferPriceText = price;
}

/// A point the free coins' amount moves to.
engine::ui::RectTransform* AddSpot(GameObject& parent, const std::string& name, float x) {
  // Zero size, because only the position matters.
  return &engine::ui::RectTransform::Of(parts::Centred(parent, name, {x, 0.0f}, {0.0f, 0.0f}));
}

/// The timed free coins at the top right: the amount beside the claim button, or beside the video button with the
/// time left while the reward cools down.
void AddHourlyReward(GameObject& window) {
  // Covers x 5 to 405: the title ends at -10, and the rest up to 500 is left to the close button's
  // corner.
  GameObject& object = parts::Centred(window, "HourlyReward", {205.0f, 430.0f}, {400.0f, 84.0f});
  parts::Paint(object, parts::kGlassColor);
  auto* reward = object.AddComponent<HourlyRewardElement>();
  GameObject& amount = parts::Centred(object, "RewardTextContainer", {-110.0f, 0.0f}, {170.0f, 60.0f});
  // One object is both the text's container and the rect that moves, so the text travels with it.
  reward->RewardTextContainer = &engine::ui::RectTransform::Of(amount);
  reward->CurrencyElementRect = &engine::ui::RectTransform::Of(amount);
  engine::ui::Text& text = parts::PlainText(parts::Cover(amount, "RewardText"), 36);
  text.SetColor(kGold);
  reward->RewardText = &text;
  // The claim and ad spots coincide at x -110, where the amount also starts, so it stays put when
  // one button replaces the other. Only the spot without a button, at 0, brings it to the middle.
  reward->CurrencyElementClaimPosition = AddSpot(object, "ClaimPosition", -110.0f);
  reward->CurrencyElementAdPosition = AddSpot(object, "AdPosition", -110.0f);
  reward->CurrencyElementWithoutButtonPosition = AddSpot(object, "WithoutButtonPosition", 0.0f);

  GameObject& claim = parts::Centred(object, "ClaimButton", {95.0f, 0.0f}, {190.0f, 70.0f});
  // The element hears the claim button's click itself.
  reward->ClaimButton = &parts::CaptionButton(claim, parts::kGoColor, "PremiumShop/Claim", 32);

  // Lower than the claim button to make room for the time left: the button covers y -14 to 38 and
  // the time -42 to -14, which is exactly the bottom edge of the 84-unit box.
  GameObject& ad = parts::Centred(object, "AdButton", {95.0f, 12.0f}, {190.0f, 52.0f});
  // The object stays off while its components are added, and comes on only after the button, the
  // video source and the click are set, so that they first become active with their fields filled.
  // New wiring belongs before the second SetActive.
  ad.SetActive(false);
  ButtonElement& adButton = parts::CaptionButton(ad, kOfferColor, "PremiumShop/ClaimWithVideo", 28);
  // The click that starts the offer comes from this engine button; the ButtonElement is only
  // handed to the rewarded element and the reward.
  auto* stock = ad.AddComponent<engine::ui::Button>();
  auto* rewarded = ad.AddComponent<GameRewardedButtonElement>();
  rewarded->Button = &adButton;
  rewarded->RewardedVideoSource = "PremiumShop";
  stock->OnClick().AddPersistentListener(rewarded, "OnClicked", [ref = engine::Ref<GameRewardedButtonElement>(rewarded)] {
    if (GameRewardedButtonElement* offer = ref.Get()) offer->OnClicked();
  });
  ad.SetActive(true);
  reward->AdButton = &adButton;
  reward->AdRewardedButton = rewarded;

  GameObject& remaining = parts::Centred(object, "RemainingTime", {95.0f, -28.0f}, {190.0f, 28.0f});
  auto* time = remaining.AddComponent<HourlyRewardRemainingTimeElement>();
  time->RemainingTimeText = &parts::PlainText(remaining, 22);
  reward->RemainingTimeObject = &remaining;
}

}  // namespace

// The template is made on the first call and shared by later ones. Its builder captures nothing
// and works only on the root it is given, so instances do not share objects through it.
const engine::Template& PremiumShopPopupTemplate() {
  static const engine::Template popup(::Game::Scripts::Models::PremiumShopPopupParams::kContentType,
                                      [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<PremiumShopPopup>();
    GameObject& window = parts::PopupWindow(root, kWindowSize);
    parts::TermText(parts::Centred(window, "Title", {-90.0f, 430.0f}, {160.0f, 90.0f}), 44, "PremiumShop/Title");
    GameObject& plate = parts::Centred(window, "CoinPlate", {-330.0f, 430.0f}, {280.0f, 84.0f});
    parts::Paint(plate, parts::kGlassColor);
    // The lookup needs the currency behaviour on the counter's root object, not on a child.
    view->CurrencyElement =
        MakeCoinCounterTemplate()->Instantiate(&plate)->GetComponent<::Game::Scripts::UI::DynamicCurrencyBehaviour>();

    AddHourlyReward(window);
    AddOffer(window, *view);
    GameObject& row = parts::Centred(window, "CoinProducts", {0.0f, kCardsY}, {kWindowSize.x, kCardSize.y});
    // Cards are added from left to right, so entry 0 of the displayers is the leftmost,
    // "CoinProduct1".
    for (int i = 0; i < kCoinCards; ++i) view->CoinProductDisplayers.emplace_back(&AddCoinCard(row, i));

    GameObject& strip = parts::Centred(window, "BottomBenefitContainer", {0.0f, -440.0f}, {920.0f, 80.0f});
    parts::Paint(strip, parts::kGlassColor);
    parts::TermText(parts::Cover(strip, "Benefit"), 32, "PremiumShop/Benefit");
    view->BottomBenefitContainer = &strip;
    view->CloseButton = &parts::CloseButton(window, kWindowSize);
  });
  return popup;
}

}  // namespace Game::Zintar::Content
