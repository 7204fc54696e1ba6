/*
 * Builds the two starter-pack panels and the button that offers the pack. AddOffer lays out the
 * window both panels share and fills the panel's text fields; each template then adds what is its
 * own, authored prices for the plain pack and ball, bonus and styles for the premium one. The
 * views keep plain pointers to these parts, so a part that is renamed or moved here must still be
 * assigned to its field.
 */
#include "content/StarterPackTemplates.h"

#include <string>

#include "content/ScreenParts.h"
#include "economy/PSStarterPackPanel.h"
#include "economy/StarterPackButtonElement.h"
#include "economy/StarterPackPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::Elements::StarterPackButtonElement;
using ::Game::Scripts::Views::Panels::PSStarterPackPanel;
using ::Game::Scripts::Views::Panels::StarterPackPanel;
using engine::GameObject;
using engine::ui::Vector2;

using ScreenParts::kWindowColor;
using ScreenParts::kCloseColor;

constexpr Vector2 kWindowSize{900.0f, 1000.0f};
// The window's upper edge measured from its centre, 500 units up. A line at kTop - 80 therefore
// sits at 420, which is 80 below the edge.
constexpr float kTop = kWindowSize.y / 2.0f;
constexpr Vector2 kButtonSize{420.0f, 120.0f};
constexpr engine::Color kOfferColor{0.95f, 0.62f, 0.1f, 1.0f};

// The height follows the font, 89.6 units for size 56, and the width of 820 leaves 40 units free
// on either side of the window.
engine::ui::Text* Line(GameObject& window, const std::string& name, float y, int fontSize) {
  return &parts::PlainText(parts::Centred(window, name, {0.0f, y}, {820.0f, fontSize * 1.6f}), fontSize);
}

/// The window with everything both forms share; returns the window.
GameObject& AddOffer(GameObject& root, StarterPackPanel& panel) {
  GameObject& window = parts::Centred(root, "Window", {0.0f, 0.0f}, kWindowSize);
  parts::Paint(window, kWindowColor);
  // The centres run down the window at 420, 330, 100, -30, -90 and -200. The gap between 330 and
  // 100 holds the premium pack's bonus lines at 250 and 195.
  panel.LimitiedOfferText = Line(window, "LimitedOfferText", kTop - 80.0f, 56);
  panel.RemainingTimeText = Line(window, "RemainingTimeText", kTop - 170.0f, 36);
  panel.CoinAmountText = Line(window, "CoinAmountText", kTop - 400.0f, 72);
  panel.ValueTextUp = Line(window, "ValueTextUp", kTop - 530.0f, 40);
  // Lets this one line mix font sizes through size tags in its string.
  panel.ValueTextUp->SetSizeTags(true);
  panel.ValueTextDown = Line(window, "ValueTextDown", kTop - 590.0f, 32);
  panel.OriginalCostText = Line(window, "OriginalCostText", kTop - 700.0f, 36);

  GameObject& buy = parts::Centred(window, "BuyButton", {0.0f, kTop - 860.0f}, kButtonSize);
  parts::Paint(buy, parts::kGoColor).SetRaycastTarget(true);
  auto* button = buy.AddComponent<ButtonElement>();
  button->SetContainer(&buy);
  panel.BuyButtonText = &parts::PlainText(parts::Cover(buy, "Price"), 48);
  // The Ref is to the base panel type, so the same wiring serves both forms, and a tap after the
  // panel is gone does nothing.
  button->CustomAction.AddPersistentListener(&panel, "OnBuyButtonClicked",
                                             [ref = engine::Ref<StarterPackPanel>(&panel)] {
                                               if (StarterPackPanel* offer = ref.Get()) offer->OnBuyButtonClicked();
                                             });

  constexpr Vector2 kCloseSize{80.0f, 80.0f};
  GameObject& close = parts::Centred(
      window, "CloseButton", {kWindowSize.x / 2.0f - kCloseSize.x / 2.0f, kTop - kCloseSize.y / 2.0f}, kCloseSize);
  parts::Paint(close, kCloseColor).SetRaycastTarget(true);
  parts::PlainText(parts::Cover(close, "Cross"), 44).SetText("X");
  // The panel manager is looked up at each tap rather than captured; while there is none, the tap
  // does nothing.
  close.AddComponent<engine::ui::Button>()->OnClick().AddPersistentListener(&panel, "PanelManager.Close", [] {
    if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel()) panels->Close();
  });
  return window;
}

}  // namespace

// The template is a function static, built on the first call, so the returned reference stays
// valid and is the same one every time.
const engine::Template& StarterPackPanelTemplate() {
  static const engine::Template panel(StarterPackPanel::kContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<StarterPackPanel>();
    AddOffer(root, *view);
    // The plain pack's prices are authored.
    view->BuyButtonText->SetText("2.99");
    // Four times the price of 2.99 on the buy button.
    view->OriginalCostText->SetText("11.96");
  });
  return panel;
}

const engine::Template& PSStarterPackPanelTemplate() {
  static const engine::Template panel(PSStarterPackPanel::kContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<PSStarterPackPanel>();
    GameObject& window = AddOffer(root, *view);
    // This is the image AddOffer painted on the window, so AddOffer has to run first.
    view->BgImage = window.GetComponent<engine::ui::Image>();
    GameObject& ball = parts::Centred(window, "BallImage", {-300.0f, kTop - 400.0f}, {160.0f, 160.0f});
    view->BallImage = &parts::Paint(ball, engine::Color::White());
    view->BonusTextUp = Line(window, "BonusTextUp", kTop - 250.0f, 44);
    view->BonusTextDown = Line(window, "BonusTextDown", kTop - 305.0f, 30);
    // Style 0 writes the countdown under the title, style 1 on a ribbon across the top corner.
    for (int key : {0, 1}) {
      // Each style object has the window's size and centre, so its children use the same
      // coordinates as the window's own lines. Both start inactive, so neither shows until one is
      // chosen.
      GameObject& style = parts::Centred(window, "Style" + std::to_string(key), {0.0f, 0.0f}, kWindowSize);
      style.SetActive(false);
      PSStarterPackPanel::Style look;
      look.StyleObject = &style;
      if (key == 0) {
        // Style 0 reuses the window's own countdown line, which is not a child of the style
        // object.
        look.RemainingTimeText = view->RemainingTimeText;
      } else {
        // Spans -430 to -70 across and 425 to 495 up, which keeps it inside the window's
        // upper-left corner.
        GameObject& ribbon = parts::Centred(style, "Ribbon", {-250.0f, kTop - 40.0f}, {360.0f, 70.0f});
        parts::Paint(ribbon, kOfferColor);
        look.RemainingTimeText = &parts::PlainText(parts::Cover(ribbon, "RemainingTimeText"), 30);
      }
      view->Styles[key] = look;
    }
  });
  return panel;
}

void AddStarterPackButton(GameObject& parent) {
  GameObject& holder = parts::Pinned(parent, "StarterPackButton", {0.0f, 0.5f}, {150.0f, 200.0f}, {240.0f, 200.0f});
  // The element sits on the holder and is given the child as its ButtonObject, so hiding the child
  // leaves the element's own object active.
  auto* element = holder.AddComponent<StarterPackButtonElement>();
  GameObject& button = parts::Cover(holder, "Button");
  parts::Paint(button, kOfferColor).SetRaycastTarget(true);
  element->ButtonObject = &button;
  // The three offer texts share one rectangle and would overlap if shown together; here they
  // differ only in font size, 30, 36 and 38.
  element->NormalText = &parts::PlainText(parts::Centred(button, "NormalText", {0.0f, 40.0f}, {220.0f, 90.0f}), 30);
  element->LargeText = &parts::PlainText(parts::Centred(button, "LargeText", {0.0f, 40.0f}, {220.0f, 90.0f}), 36);
  element->BoldLargeText =
      &parts::PlainText(parts::Centred(button, "BoldLargeText", {0.0f, 40.0f}, {220.0f, 90.0f}), 38);
  element->OfferRemainingTimeText =
      &parts::PlainText(parts::Centred(button, "OfferRemainingTimeText", {0.0f, -50.0f}, {220.0f, 60.0f}), 30);
  button.AddComponent<engine::ui::Button>()->OnClick().AddPersistentListener(
      element, "OnClick", [ref = engine::Ref<StarterPackButtonElement>(element)] {
        if (StarterPackButtonElement* offer = ref.Get()) offer->OnClick();
      });
}

}  // namespace Game::Zintar::Content
