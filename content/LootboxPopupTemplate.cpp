/*
 * Builds the lootbox popup's object tree in code and wires its taps. The template's builder adds
 * the view to the screen root, creates the parts inside the window and stores in the view's fields
 * the ones it has to show, hide or animate. Taps come back to the view through references that are
 * checked for null on each call. The gift box runs on an animator whose controller is read from a
 * file and then given one extra behaviour here.
 */
#include "content/LootboxPopupTemplate.h"

#include <array>
#include <string>
#include <utility>

#include "content/AnimatorContent.h"
#include "content/ScreenParts.h"
#include "economy/LootboxPopupParams.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/animations/GiftboxAnimationBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/GameRewardedButtonElement.h"
#include "ui/popups/LootboxPopup.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using ::Game::Scripts::Behaviours::GiftboxAnimationBehaviour;
using ::Game::Scripts::Views::LootboxPopup;
using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::Elements::GameRewardedButtonElement;
using engine::GameObject;
using engine::ui::Vector2;

constexpr Vector2 kWindowSize{900.0f, 960.0f};
constexpr Vector2 kBoxSize{380.0f, 380.0f};
constexpr Vector2 kButtonSize{420.0f, 120.0f};
// Heights count from the window's centre: the box spans -150 to 230 and the buttons -410 to -290,
// which leaves 70 units down to the window's lower edge at -480.
constexpr float kBoxY = 40.0f;
constexpr float kButtonY = -350.0f;
constexpr engine::Color kRewardedColor{0.62f, 0.3f, 0.85f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1.0f};

/// Sparkles scattered around the middle of the parent, hidden until shown.
GameObject& AddConfetti(GameObject& parent, const std::string& name, float spread, engine::Color color) {
  GameObject& confetti = parts::Centred(parent, name, {0.0f, kBoxY}, kBoxSize);
  // Spots are multiples of the spread: the first lands at (-135, 90) for a spread of 150 and at
  // (-234, 156) for 260.
  constexpr std::array<Vector2, 6> kSpots{{{-0.9f, 0.6f}, {0.8f, 0.8f}, {-0.6f, -0.7f}, {0.9f, -0.4f}, {0.1f, 1.0f},
                                           {-1.0f, -0.1f}}};
  for (size_t i = 0; i < kSpots.size(); ++i) {
    GameObject& sparkle = parts::Centred(confetti, "Sparkle" + std::to_string(i),
                                         {kSpots[i].x * spread, kSpots[i].y * spread}, {64.0f, 64.0f});
    parts::Paint(sparkle, color).SetSprite(engine::ui::Sprite{"Sparkle", {64.0f, 64.0f}});
  }
  // Hiding the parent hides all six sparkles, so one SetActive call on it shows or hides the whole
  // set.
  confetti.SetActive(false);
  return confetti;
}

/// The gift box on its animator: the box picture, the flash over it and its own confetti.
GiftboxAnimationBehaviour* AddGiftbox(GameObject& window) {
  GameObject& object = parts::Centred(window, "Giftbox", {0.0f, kBoxY}, kBoxSize);
  auto* giftbox = object.AddComponent<GiftboxAnimationBehaviour>();
  // Each gift box gets a controller of its own; if the file does not read, the animator is handed
  // null.
  giftbox->Animator = object.AddComponent<engine::Animator>(GiftboxController());
  GameObject& box = parts::Centred(object, "Box", {0.0f, 0.0f}, {320.0f, 320.0f});
  parts::Paint(box, engine::Color::White()).SetSprite(engine::ui::Sprite{"RewardChest", {320.0f, 320.0f}});
  // Root is the box picture alone. The flash and the confetti are its siblings, so hiding or
  // scaling Root leaves them untouched.
  giftbox->Root = &box;
  GameObject& flash = parts::Centred(object, "Flash", {0.0f, 0.0f}, kBoxSize);
  parts::Paint(flash, {1.0f, 1.0f, 0.9f, 0.7f}).SetSprite(engine::ui::Sprite{"Sparkle", kBoxSize});
  flash.SetActive(false);
  giftbox->FlashParticle = &flash;
  giftbox->Confetti = &AddConfetti(object, "BoxConfetti", 150.0f, engine::Color::White());
  // AddConfetti raises its object by kBoxY, which is right for a child of the window. The gift box
  // is already raised, so without this reset the sparkles would centre on 80 instead of 40.
  engine::ui::RectTransform::Of(*giftbox->Confetti).SetAnchoredPosition({0.0f, 0.0f});
  return giftbox;
}

/// The open button, calling OpenLootbox; its root pulses.
void AddOpenButton(GameObject& window, LootboxPopup& popup) {
  // The container holds the place, the root inside it takes the pulse and the button covers the
  // root, so scaling the root does not disturb the container.
  GameObject& container = parts::Centred(window, "OpenWithoutAdContainer", {0.0f, kButtonY}, kButtonSize);
  popup.OpenWithoutAdContainer = &container;
  GameObject& root = parts::Centred(container, "OpenLootButtonRoot", {0.0f, 0.0f}, kButtonSize);
  popup.OpenLootButtonRoot = &root;
  GameObject& object = parts::Cover(root, "OpenLootButton");
  ButtonElement& open = parts::CaptionButton(object, parts::kGoColor, "Popups/LootboxOpenButton", 48);
  // The listener keeps a checked reference rather than the bare pointer, so a tap that arrives
  // when the popup is gone does nothing.
  open.CustomAction.AddPersistentListener(&popup, "OpenLootbox", [ref = engine::Ref<LootboxPopup>(&popup)] {
    if (LootboxPopup* lootbox = ref.Get()) lootbox->OpenLootbox();
  });
}

/// The rewarded-video button; its tap asks for the video, whose end the popup hears. Its root pulses.
void AddRewardedButton(GameObject& window, LootboxPopup& popup) {
  GameObject& container = parts::Centred(window, "RewardedVideoContainer", {0.0f, kButtonY}, kButtonSize);
  popup.RewardedVideoContainer = &container;
  GameObject& root = parts::Centred(container, "RewardedVideoButtonRoot", {0.0f, 0.0f}, kButtonSize);
  popup.RewardedVideoButtonRoot = &root;
  GameObject& object = parts::Cover(root, "RewardedVideoButton");
  // Stays inactive until the rewarded element has its Button and source, so nothing that runs on
  // activation finds them unset.
  object.SetActive(false);
  ButtonElement& button = parts::CaptionButton(object, kRewardedColor, "Popups/LootboxOpenWithVideo", 44);
  // Taps reach the rewarded element through this plain Button, not through the CustomAction that
  // the open and claim buttons use.
  auto* stock = object.AddComponent<engine::ui::Button>();
  auto* rewarded = object.AddComponent<GameRewardedButtonElement>();
  rewarded->Button = &button;
  rewarded->RewardedVideoSource = "Lootbox";
  stock->OnClick().AddPersistentListener(rewarded, "OnClicked", [ref = engine::Ref<GameRewardedButtonElement>(rewarded)] {
    if (GameRewardedButtonElement* offer = ref.Get()) offer->OnClicked();
  });
  object.SetActive(true);
  popup.RewardedVideoButton = rewarded;
}

// Stands at the same place and size as the other two buttons, so the popup has to show just one of
// the three at a time. Its caption has no fixed text key; the popup gets the Text itself and
// writes it.
void AddClaimButton(GameObject& window, LootboxPopup& popup) {
  GameObject& object = parts::Centred(window, "ClaimRewardButton", {0.0f, kButtonY}, kButtonSize);
  engine::ui::Text* caption = nullptr;
  ButtonElement& claim = parts::PlainCaptionButton(object, parts::kGoColor, &caption);
  popup.ClaimButtonText = caption;
  claim.CustomAction.AddPersistentListener(&popup, "OnConfirmButtonClicked", [ref = engine::Ref<LootboxPopup>(&popup)] {
    if (LootboxPopup* lootbox = ref.Get()) lootbox->OnConfirmButtonClicked();
  });
  popup.ClaimRewardButton = &claim;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> GiftboxController() {
  const std::shared_ptr<const engine::AnimatorController> loaded = LoadAnimatorController("animators/Giftbox.json");
  if (loaded == nullptr) return nullptr;
  // The loaded controller is const, so the behaviour is added to a copy.
  auto controller = std::make_shared<engine::AnimatorController>(*loaded);
  engine::AnimatorState* idle = controller->FindState("Idle");
  // A missing state does not fail the load: the controller is still returned, only without the
  // extra behaviour.
  if (idle == nullptr) {
    engine::Log::Error("The gift box animator has no \"Idle\" state; its confetti stays until the popup closes.");
  } else {
    // The state stores a factory, not an instance, so each call makes a fresh GiftboxIdleState.
    idle->behaviours.push_back([] { return std::make_unique<::Game::Scripts::Behaviours::GiftboxIdleState>(); });
  }
  return controller;
}

const engine::Template& LootboxPopupTemplate() {
  // The static is made once, on the first call, and holds only the recipe; the builder runs again
  // for each popup, so popups share no objects. Its name comes from the popup's params type, which
  // keeps the two in step.
  static const engine::Template popup(::Game::Scripts::Models::LootboxPopupParams::kContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<LootboxPopup>();
    GameObject& window = parts::PopupWindow(root, kWindowSize);
    GameObject& title = parts::Centred(window, "Title", {0.0f, 390.0f}, {800.0f, 110.0f});
    view->TitleText = &parts::PlainText(title, 54);

    GameObject& glow = parts::Centred(window, "LootboxImage", {0.0f, kBoxY}, {520.0f, 520.0f});
    parts::Paint(glow, {1.0f, 0.9f, 0.5f, 0.35f}).SetSprite(engine::ui::Sprite{"Sparkle", {520.0f, 520.0f}});
    view->LootboxImage = &glow;
    view->GiftboxAnimation = AddGiftbox(window);
    GameObject& surface = parts::Centred(window, "ClickSurface", {0.0f, kBoxY}, kBoxSize);
    // Fully transparent but a raycast target: it gives the Button beside it an area to be hit,
    // placed over the whole gift box.
    parts::Paint(surface, {1.0f, 1.0f, 1.0f, 0.0f}).SetRaycastTarget(true);
    surface.AddComponent<engine::ui::Button>()->OnClick().AddPersistentListener(
        view, "OnLootboxClick", [ref = engine::Ref<LootboxPopup>(view)] {
          if (LootboxPopup* lootbox = ref.Get()) lootbox->OnLootboxClick();
        });
    view->ClickSurface = &surface;

    // Takes the gift box's place, hidden until there is a won picture to show.
    GameObject& earned = parts::Centred(window, "EarnedContentImage", {0.0f, kBoxY}, {300.0f, 300.0f});
    view->EarnedContentImage = &parts::Paint(earned, engine::Color::White());
    earned.SetActive(false);
    // With a spread of 260, every sparkle's centre lies outside the picture, which reaches 150
    // from the middle.
    view->Confetti = &AddConfetti(window, "Confetti", 260.0f, kGold);

    AddOpenButton(window, *view);
    AddRewardedButton(window, *view);
    AddClaimButton(window, *view);
    view->CloseButton = &parts::CloseButton(window, kWindowSize);
  });
  return popup;
}

}  // namespace Game::Zintar::Content
