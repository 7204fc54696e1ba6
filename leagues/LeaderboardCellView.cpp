/*
 * Turns a league entry into a visible table row and keeps that row usable while the list reuses it
 * for other entries. SetData ties the row to its list, then overwrites the texts, pictures and
 * layer; UpdateValues later counts the score and rank on from there. The two animated numbers are
 * created on first need and stepped in OnLateUpdate. Button events go to the list, which in turn
 * switches the button on and off, and OnClick hands the shared entry to the player card.
 */
#include "leagues/LeaderboardCellView.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/gm/QelGm.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/GameUpgrades.h"
#include "economy/UpgradeController.h"
#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"
#include "leagues/PlayerInfoOverlayParams.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Controllers::CustomizationController;
using Controllers::UpgradeController;
using Models::LeagueEntryData;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelGameMaster::QelGm;

constexpr float kNumberSeconds = 1.0f;
constexpr int kGameOverPanelLayerOrder = 44;
constexpr int kLayerOrder = 74;

// Serves both the score and the reward: 99999 gets size 25, 100000 gets size 20.
int FontSizeFor(float value) { return value >= LeaderboardCellView::kSmallFontScore ? 20 : 25; }

/// The jersey's icon: the item of the id (the first jersey for an unknown id), or any jersey when the catalogue
/// answers nothing.
std::optional<engine::ui::Sprite> JerseyIcon(const CustomizationController* customization, int uniformId) {
  // An empty result tells SetData to leave the jersey picture alone, so a missing catalogue does
  // not blank the image.
  if (customization == nullptr) return std::nullopt;
  std::shared_ptr<const Models::UniformItemData> uniform =
      customization->GetCustomizationItem<Models::UniformItemData>(uniformId);
  if (uniform == nullptr) uniform = customization->GetRandomCustomizationItem<Models::UniformItemData>();
  return uniform != nullptr ? uniform->Icon : std::nullopt;
}

void Rebuild(engine::ui::Text* text) {
  if (text == nullptr) return;
  // The layout is rebuilt on the text's parent, since that is the container whose size depends on
  // the text.
  if (engine::GameObject* container = text->GetGameObject().Parent())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(*container));
}

}  // namespace

engine::ui::RectTransform& LeaderboardCellView::Rect() const {
  return engine::ui::RectTransform::Of(GetGameObject());
}

engine::ui::LayoutElement& LeaderboardCellView::Layout() const {
  // The element is added on first use and found again afterwards, so repeated calls do not stack
  // up components.
  if (auto* element = GetGameObject().GetComponent<engine::ui::LayoutElement>()) return *element;
  return *GetGameObject().AddComponent<engine::ui::LayoutElement>();
}

engine::ui::Canvas* LeaderboardCellView::OwnLayer() const {
  engine::ui::Canvas* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
  // SetOwnLayer switches a canvas off without removing it, so a disabled canvas has to count as no
  // layer.
  return canvas != nullptr && canvas->Enabled() ? canvas : nullptr;
}

int LeaderboardCellView::OwnLayerOrder() {
  const nav::PanelManager* panels = nav::Nav::Panel();
  return panels != nullptr && panels->CompareActiveContentType("GameOverPanel") ? kGameOverPanelLayerOrder
                                                                               : kLayerOrder;
}

void LeaderboardCellView::SetOwnLayer(bool on) {
  auto* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
  if (!on) {
    // The canvas stays on the object and is reused when this row shows the player again.
    if (canvas != nullptr) canvas->SetEnabled(false);
    return;
  }
  if (canvas == nullptr) canvas = GetGameObject().AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  // The order is read each time the layer is switched on, because the same row may by then be on
  // another screen. A layer that is already on does not follow a later change of screen by itself.
  canvas->SetSortingOrder(OwnLayerOrder());
  canvas->SetEnabled(true);
}

void LeaderboardCellView::FollowList(LeaderboardScrollerElement& list) {
  // SetData calls this on every fill, so an unchanged list returns early and keeps its
  // subscriptions. For another list, the assignments below replace the old subscriptions.
  if (list_.Get() == &list) return;
  list_ = &list;
  // The callbacks capture Refs and test them before use, because the row or the list may be gone
  // when an event arrives.
  const engine::Ref<LeaderboardCellView> self(this);
  listEnabled_ = list.Enabled().Subscribe(GetHandle(), [self](bool enabled) {
    if (LeaderboardCellView* row = self.Get())
      if (ButtonElement* button = row->Button.Get()) button->SetInteractable(enabled);
  });
  ButtonElement* button = Button.Get();
  if (button == nullptr) return;
  const engine::Ref<LeaderboardScrollerElement> owner(&list);
  // The button receives the pointer events of a drag that starts on the row, so they are passed on
  // to let the list scroll.
  drag_ = button->Drag().Subscribe(GetHandle(), [owner](const engine::ui::PointerEventData& data) {
    if (LeaderboardScrollerElement* scroller = owner.Get()) scroller->OnCellViewDrag(data);
  });
  beginDrag_ = button->BeginDrag().Subscribe(GetHandle(), [owner](const engine::ui::PointerEventData& data) {
    if (LeaderboardScrollerElement* scroller = owner.Get()) scroller->OnCellViewBeginDrag(data);
  });
  endDrag_ = button->EndDrag().Subscribe(GetHandle(), [owner](const engine::ui::PointerEventData& data) {
    if (LeaderboardScrollerElement* scroller = owner.Get()) scroller->OnCellViewEndDrag(data);
  });
}

void LeaderboardCellView::EnsureNumbers(float seconds) {
  // The seconds count only when a number is first created; an existing number keeps its own
  // duration until SetIncreaseTime changes it.
  if (!scoreNumber_) scoreNumber_.emplace(ScoreText.Get(), seconds, seconds, 1);
  if (!rankNumber_) rankNumber_.emplace(RankText.Get(), seconds, seconds, 1);
}

void LeaderboardCellView::SetData(LeaderboardScrollerElement& list, std::shared_ptr<const LeagueEntryData> data,
                                  int, bool farAnimatingCell) {
  // The list is followed before the null check, so a row without an entry still obeys the list's
  // enabling and dragging.
  FollowList(list);
  data_ = std::move(data);
  if (data_ == nullptr) return;
  const LeagueEntryData& entry = *data_;
  // Worked out anew on each fill, because a reused row may have shown the player before and a
  // rival now.
  isPlayer_ = entry.PlayerId == QelGm::PlayerId();

  if (engine::ui::Image* background = BackgroundImage.Get())
    background->SetSprite(isPlayer_ ? GreenBackgroundSprite : WhiteBackgroundSprite);
  if (engine::ui::Image* shadow = ShadowImage.Get()) shadow->SetColor(isPlayer_ ? GreenShadowColor : WhiteShadowColor);

  EnsureNumbers(kNumberSeconds);
  // Counts left over from the previous entry are dropped before the new values are set; otherwise
  // they could go on running over them.
  scoreNumber_->ClearAllAnimations();
  rankNumber_->ClearAllAnimations();
  // The cast drops any fraction, so a score of 1234.7 shows as 1234.
  scoreNumber_->SetCurrent(static_cast<int64_t>(entry.PlayerScore));
  rankNumber_->SetCurrent(static_cast<int64_t>(entry.PlayerRank));

  if (engine::ui::Text* name = NameText.Get()) name->SetText(entry.PlayerName);
  if (engine::ui::Text* score = ScoreText.Get()) score->SetFontSize(FontSizeFor(entry.PlayerScore));
  if (engine::ui::Text* reward = RewardText.Get()) {
    reward->SetFontSize(FontSizeFor(entry.RankReward));
    reward->SetText(engine::NumberFormat::FormatN(entry.RankReward, 0, engine::Culture::Device()));
  }
  // The test matches GetReward, which gives 0 for ranks outside the rewarded ones, so those rows
  // show no reward at all.
  if (engine::GameObject* container = RewardContainer.Get()) container->SetActive(entry.RankReward > 0.0f);

  // Rows keep the authored jersey picture while the catalogue has none.
  if (engine::ui::Image* jersey = JerseyImage.Get())
    if (std::optional<engine::ui::Sprite> icon = JerseyIcon(list.Customization(), entry.UniformId)) jersey->SetSprite(*icon);
  if (engine::ui::Image* flag = FlagImage.Get()) flag->SetSprite(entry.CountryFlag);

  // The player's row is drawn above the others, so that it passes over them when it moves.
  if (farAnimatingCell)
    SetOwnLayer(false);
  else
    SetOwnLayer(isPlayer_);
}

// Only the two numbers move here; data_, the font sizes and the reward stay as the last SetData
// left them.
void LeaderboardCellView::UpdateValues(float score, int rank, float updateDuration) {
  EnsureNumbers(updateDuration);
  // The array holds pointers, so the loop changes the stored numbers and not copies. The duration
  // is set here because EnsureNumbers ignores it for numbers that already exist, and old counts
  // are cleared so that the new ones start alone.
  for (auto* number : {&*scoreNumber_, &*rankNumber_}) {
    number->SetIncreaseTime(updateDuration);
    number->ClearAllAnimations();
  }
  scoreNumber_->ChangeTo(static_cast<int64_t>(score));
  rankNumber_->ChangeTo(rank);
}

void LeaderboardCellView::OnClick() {
  const LeaderboardScrollerElement* list = list_.Get();
  // A tap during scrolling is dropped so that a swipe does not open a card. A row that has no list
  // yet can still be tapped.
  if (data_ == nullptr || (list != nullptr && list->IsScrolling())) return;
  nav::OverlayManager* overlays = nav::Nav::Overlay();
  if (overlays == nullptr) return;
  // Without the upgrade controller the card still opens, only without the upgrade list.
  if (!UpgradeController::Initialized()) {
    overlays->Open(std::make_shared<Models::PlayerInfoOverlayParams>(data_));
    return;
  }
  // The levels are passed by position, so this order must stay in step with the constructor;
  // swapping two would compile and show wrong levels.
  const Models::GameUpgrades levels(data_->SpeedLevel, data_->ShootingLevel, data_->AgilityLevel,
                                    data_->StrengthLevel, data_->IncomeLevel);
  overlays->Open(
      std::make_shared<Models::PlayerInfoOverlayParams>(data_, UpgradeController::EnumerateForProfile(levels)));
}

void LeaderboardCellView::OnEnable() {
  RecyclingListCell::OnEnable();
  // The texts' containers size themselves to the texts once those are drawn.
  const engine::Ref<LeaderboardCellView> self(this);
  // Scheduled on each enabling, so a row that comes back with other texts is measured again.
  // Rebuild skips a text that is not set.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self] {
        if (LeaderboardCellView* row = self.Get()) {
          Rebuild(row->ScoreText.Get());
          Rebuild(row->RewardText.Get());
        }
      },
      std::nullopt, true);
}

void LeaderboardCellView::OnLateUpdate() {
  // The numbers stay empty until the first SetData or UpdateValues, so a row that was never filled
  // has nothing to step.
  if (scoreNumber_) scoreNumber_->Update();
  if (rankNumber_) rankNumber_->Update();
}

void LeaderboardCellView::OnDestroy() {
  // Subscriptions and counts are released before the base class tears the cell down, so no event
  // reaches a half-destroyed row.
  listEnabled_.Reset();
  drag_.Reset();
  beginDrag_.Reset();
  endDrag_.Reset();
  if (scoreNumber_) scoreNumber_->ClearAllAnimations();
  if (rankNumber_) rankNumber_->ClearAllAnimations();
  RecyclingListCell::OnDestroy();
}

}  // namespace Game::Scripts::Views::Elements
