/*
 * Builds the templates of three counters and places one of them on a screen. The two coin counters
 * share one builder and differ in the component type and the flags it is given, while the earned
 * amount is a bare text with a component of its own. Each builder leaves its component on the root
 * with pointers to the children it made, so a caller can find it on the new instance, as
 * PlaceCoinCounter does.
 */
#include "content/CounterTemplates.h"

#include "content/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/GameOverPanelCurrencyElement.h"
#include "ui/RewardIncrementBehaviour.h"

namespace Game::Zintar::Content {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

constexpr float kIconSize = 48.0f;

// The pivot on the left edge makes x the place where the text starts, so a longer amount grows to
// the right and keeps its distance from what stands left of it.
engine::ui::Text* AddAmountText(GameObject& parent, float x) {
  GameObject* object = GameObject::Create("Amount", &parent);
  RectTransform& rect = RectTransform::Of(*object);
  rect.SetPivot({0.0f, 0.5f});
  rect.SetAnchoredPosition({x, 0.0f});
  rect.SetSizeDelta({160.0f, kIconSize});
  auto* text = object->AddComponent<engine::ui::Text>();
  text->SetFontSize(32);
  text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
  text->SetRaycastTarget(false);
  return text;
}

/// A coin icon with the amount to its right, whose box follows the amount's width.
template <class Counter>
void BuildCoinCounter(GameObject& root, bool updateOnEnable, bool liftWhileCounting) {
  // The root is 218 wide. With centred anchors and pivots the icon at -85 runs from -109, the
  // root's left edge, to -61, and the text starts at -55, which leaves a gap of 6.
  RectTransform::Of(root).SetSizeDelta({kIconSize + 170.0f, kIconSize});
  GameObject* icon = GameObject::Create("CoinIcon", &root);
  RectTransform& iconRect = RectTransform::Of(*icon);
  iconRect.SetAnchoredPosition({-85.0f, 0.0f});
  iconRect.SetSizeDelta({kIconSize, kIconSize});
  auto* image = icon->AddComponent<engine::ui::Image>();
  image->SetSprite(engine::ui::Sprite{"Coin", {64.0f, 64.0f}});
  image->SetRaycastTarget(false);
  engine::ui::Text* text = AddAmountText(root, -55.0f);
  auto* fitter = text->GetGameObject().AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);

  auto* counter = root.AddComponent<Counter>();
  counter->CurrencyText = text;
  counter->CurrencyImage = image;
  counter->TextContentSizeFitter = fitter;
  counter->UpdateOnEnable = updateOnEnable;
  counter->UpdateSortingWhenAnimating = liftWhileCounting;
}

}  // namespace

std::shared_ptr<const engine::Template> MakeCoinCounterTemplate() {
  return std::make_shared<const engine::Template>("CoinCounter", [](GameObject& root) {
    BuildCoinCounter<Scripts::UI::DynamicCurrencyBehaviour>(root, true, true);
  });
}

std::shared_ptr<const engine::Template> MakeResultCoinCounterTemplate() {
  return std::make_shared<const engine::Template>("ResultCoinCounter", [](GameObject& root) {
    BuildCoinCounter<Scripts::UI::GameOverPanelCurrencyElement>(root, false, true);
  });
}

std::shared_ptr<const engine::Template> MakeEarnedAmountTemplate() {
  return std::make_shared<const engine::Template>("EarnedAmount", [](GameObject& root) {
    RectTransform::Of(root).SetSizeDelta({200.0f, kIconSize});
    auto* counter = root.AddComponent<Scripts::UI::RewardIncrementBehaviour>();
    // Minus half of the root's 200 puts the start of the text at the root's left edge. No fitter
    // is added here, so the box keeps its width of 160.
    counter->IncrementedRewardText = AddAmountText(root, -100.0f);
  });
}

Scripts::UI::DynamicCurrencyBehaviour* PlaceCoinCounter(GameObject& root,
                                                        const std::shared_ptr<const engine::Template>& counter) {
  GameObject& plate = ScreenParts::Pinned(root, "CoinPlate", {0.0f, 1.0f}, {200.0f, -70.0f}, {320.0f, 84.0f});
  ScreenParts::Paint(plate, ScreenParts::kGlassColor);
  // The template has to put a DynamicCurrencyBehaviour on its root, as MakeCoinCounterTemplate
  // does, because the counter is looked up by that type.
  return counter->Instantiate(&plate)->GetComponent<Scripts::UI::DynamicCurrencyBehaviour>();
}

}  // namespace Game::Zintar::Content
