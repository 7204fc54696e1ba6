/*
 * Builds the unlock popup as one object tree under a centred window and gives the view pointers to
 * the parts it works with. The template lambda adds the view first, then the backgrounds, texts
 * and picture, and passes window and view to three helpers that add the buttons. Each custom
 * listener holds an engine::Ref to the view and tests it on every click, so a click that finds no
 * view does nothing.
 */
#include "content/UnlockPopupTemplate.h"

#include "content/ScreenParts.h"
#include "economy/UnlockPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/UnlockPopup.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using ::Game::Scripts::Views::UnlockPopup;
using ::Game::Scripts::Views::Elements::ButtonElement;
using engine::GameObject;
using engine::ui::Vector2;

constexpr float kWidth = 900.0f;
constexpr float kTallHeight = 1000.0f;
// The short background is centred at (1000 - 840) / 2 = 80, so it reaches from -340 up to 500,
// where the tall one ends too.
constexpr float kShortHeight = 840.0f;
// The short background keeps the tall one's top edge, so everything above the shop button stays in place.
constexpr float kShortCentreY = (kTallHeight - kShortHeight) / 2.0f;
constexpr float kTop = kTallHeight / 2.0f;
constexpr Vector2 kButtonSize{420.0f, 120.0f};
// With the top at 500 this gives -150, so the 120-high button ends at -210, inside the short
// background. The shop button at -320 reaches down to -380, which needs the tall one.
constexpr float kRewardButtonY = kTop - 650.0f;
constexpr float kShopButtonY = kTop - 820.0f;

// The use and claim buttons share one position and size, so they cover each other exactly and only
// one is meant to show at a time.
void AddRewardButtons(GameObject& window, UnlockPopup& popup) {
  engine::ui::Text* caption = nullptr;
  GameObject& use = parts::Centred(window, "UseButton", {0.0f, kRewardButtonY}, kButtonSize);
  parts::PlainCaptionButton(use, parts::kGoColor, &caption)
      .CustomAction.AddPersistentListener(&popup, "OnUseClicked", [ref = engine::Ref<UnlockPopup>(&popup)] {
        if (UnlockPopup* view = ref.Get()) view->OnUseClicked();
      });
  popup.UseButtonGameObject = &use;
  // Copied before the next button is built, because that call writes its own text into the same
  // local.
  popup.UseButtonText = caption;

  GameObject& claim = parts::Centred(window, "ClaimButton", {0.0f, kRewardButtonY}, kButtonSize);
  parts::PlainCaptionButton(claim, parts::kGoColor, &caption)
      .CustomAction.AddPersistentListener(&popup, "OnClaimClicked", [ref = engine::Ref<UnlockPopup>(&popup)] {
        if (UnlockPopup* view = ref.Get()) view->OnClaimClicked();
      });
  popup.ClaimButtonGameObject = &claim;
  popup.ClaimButtonText = caption;
}

void AddShopButton(GameObject& window, UnlockPopup& popup) {
  GameObject& object = parts::Centred(window, "ShopButton", {0.0f, kShopButtonY}, kButtonSize);
  // This caption comes from a text term, so the popup gets no pointer to it, unlike the use and
  // claim captions.
  ButtonElement& shop = parts::CaptionButton(object, parts::kAsideColor, "InGameTextsFetch/ShopText", 44);
  shop.CustomAction.AddPersistentListener(&popup, "OnShopClicked", [ref = engine::Ref<UnlockPopup>(&popup)] {
    if (UnlockPopup* view = ref.Get()) view->OnShopClicked();
  });
  popup.ShopButtonGameObject = &object;
  popup.ShopButton = &shop;
}

void AddCloseButton(GameObject& window, UnlockPopup& popup) {
  constexpr Vector2 kCloseSize{80.0f, 80.0f};
  // The centre is (450 - 40, 500 - 40) = (410, 460), which puts the button flush in the corner
  // that both backgrounds share.
  GameObject& object = parts::Centred(window, "CloseButton",
                                      {kWidth / 2.0f - kCloseSize.x / 2.0f, kTop - kCloseSize.y / 2.0f}, kCloseSize);
  parts::Paint(object, parts::kCloseColor).SetRaycastTarget(true);
  parts::PlainText(parts::Cover(object, "Cross"), 44).SetText("X");
  popup.CloseButton = object.AddComponent<engine::ui::Button>();
}

}  // namespace

const engine::Template& UnlockPopupTemplate() {
  static const engine::Template popup(::Game::Scripts::Models::UnlockPopupParams::kContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<UnlockPopup>();
    GameObject& window = parts::Centred(root, "Window", {0.0f, 0.0f}, {kWidth, kTallHeight});
    // Neither background is switched off here; the popup receives both.
    GameObject& tall = parts::Cover(window, "Background");
    parts::Paint(tall, parts::kWindowColor);
    view->BgObject = &tall;
    GameObject& shortBackground =
        parts::Centred(window, "ShortBackground", {0.0f, kShortCentreY}, {kWidth, kShortHeight});
    parts::Paint(shortBackground, parts::kWindowColor);
    view->ShortBgObject = &shortBackground;

    view->TitleText = &parts::PlainText(parts::Centred(window, "Title", {0.0f, kTop - 90.0f}, {780.0f, 110.0f}), 54);
    GameObject& reward = parts::Centred(window, "RewardImage", {0.0f, kTop - 320.0f}, {300.0f, 300.0f});
    view->RewardImage = &parts::Paint(reward, engine::Color::White());
    view->CoinSprite = engine::ui::Sprite{"Coin", {300.0f, 300.0f}};
    view->RewardInfoText =
        &parts::PlainText(parts::Centred(window, "RewardInfo", {0.0f, kTop - 530.0f}, {800.0f, 90.0f}), 44);
    AddRewardButtons(window, *view);
    AddShopButton(window, *view);
    AddCloseButton(window, *view);
  });
  return popup;
}

}  // namespace Game::Zintar::Content
