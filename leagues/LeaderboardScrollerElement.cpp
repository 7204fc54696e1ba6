#include "leagues/LeaderboardScrollerElement.h"

#include <cmath>

#include "core/gm/QelGm.h"
#include "economy/CustomizationController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/coroutine/CoroutineController.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardZoneCellView.h"
#include "leagues/LeagueEntryData.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelGameMaster::QelGm;

/// The centre of a rectangle in world space.
engine::Vector3 WorldCentre(const engine::ui::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot.
  return (corners[0] + corners[2]) * 0.5f;
}

float WorldHeight(const engine::ui::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return corners[1].y - corners[0].y;
}

}  // namespace

void LeaderboardScrollerElement::OnCreate() {
  if (engine::ui::RecyclingList* list = ListComponent()) list->SetDataSource(this);
}

void LeaderboardScrollerElement::OnEnable() {
  // Being shown again scrolls back to the player only in a table initialized with animateInternal;
  // before Initialize there are no rows and nothing happens.
  if (!data_.empty() && animateInternal_) FocusPlayerAfterInitialized();
}

engine::ui::RecyclingList* LeaderboardScrollerElement::ListComponent() const {
  if (engine::ui::RecyclingList* list = List.Get()) return list;
  return GetGameObject().GetComponent<engine::ui::RecyclingList>();
}

engine::ui::ScrollRect* LeaderboardScrollerElement::Scroll() const {
  if (engine::ui::ScrollRect* scroll = ScrollArea.Get()) return scroll;
  return GetGameObject().GetComponent<engine::ui::ScrollRect>();
}

void LeaderboardScrollerElement::Initialize(LeagueRows& data, int playerIndex, bool isLeaguePanel, int promotionRank,
                                            int relegationRank, bool snappingEnable, bool animateInternal) {
  engine::ui::RecyclingList* list = ListComponent();
  if (list != nullptr) {
    // Registering here as well makes the call independent of whether OnCreate has run, and the
    // list is switched on in case Enable(false) left it off.
    list->SetDataSource(this);
    list->SetEnabled(true);
  }
  // Looked up once per table rather than once per row shown.
  customization_ = engine::Engine::Current().GetScene().FindFirstActive<Controllers::CustomizationController>();
  isLeaguePanel_ = isLeaguePanel;
  promotionRank_ = promotionRank;
  relegationRank_ = relegationRank;
  if (isLeaguePanel) {
    // The promoted ranks stand above the promotion line, the relegated ones below the relegation line.
    if (promotionRank != -1 && promotionRank < static_cast<int>(data.size())) {
      // The insertion changes the caller's own vector, so one that already holds separators would
      // get them twice. With promotionRank 3, a player at index 5 moves to 6, while one at index 2
      // stays.
      data.insert(data.begin() + promotionRank, nullptr);
      if (playerIndex >= promotionRank) ++playerIndex;
    }
    // relegationRank counts in the list that already holds the promotion separator, so the order
    // of the insertions matters. With ranks 3 and 8, a player first at index 7 moves to 8 above
    // and to 9 here.
    if (relegationRank != -1 && relegationRank < static_cast<int>(data.size())) {
      data.insert(data.begin() + relegationRank, nullptr);
      if (playerIndex >= relegationRank) ++playerIndex;
    }
  }
  playerIndex_ = playerIndex;
  // This copies pointers: the entries stay shared with the caller, while the order of the rows is
  // the element's own.
  data_ = data;
  SetSnappingEnabled(snappingEnable);
  animateInternal_ = animateInternal;
  const float rows = static_cast<float>(data_.size());
  // There is one gap fewer than there are rows: 20 rows of 100 with a spacing of 10 give 190 +
  // 2000 = 2190. It must be set before ReloadData, which divides by it.
  totalHeight_ = Spacing() * (rows - 1.0f) + CellViewSize * rows;
  ReloadData(playerIndex_);
}

float LeaderboardScrollerElement::IndexToPercentage(int index) const {
  const int rows = static_cast<int>(data_.size());
  // With HalfSize 6 and 20 rows, indexes up to 5 give 0 and those from 15 on give 1. This test
  // comes first, so a table of six rows or fewer stays at the top, as does an index of -1.
  if (index < HalfSize) return 0.0f;
  if (index > rows - HalfSize) return 1.0f;
  if (totalHeight_ <= 0.0f) return 0.0f;
  // The numerator reaches down to the lower edge of the row. For index 9 of 20 rows of 100 spaced
  // by 10, that is (1000 + 90) / 2190, about 0.5.
  return (CellViewSize * static_cast<float>(index + 1) + Spacing() * static_cast<float>(index)) / totalHeight_;
}

void LeaderboardScrollerElement::ReloadData(int index) {
  if (engine::ui::RecyclingList* list = ListComponent()) list->ReloadData(IndexToPercentage(index));
}

void LeaderboardScrollerElement::SetDataAfterAnimation(const LeagueRows& data, int index) {
  // totalHeight_ keeps its value from Initialize, so the scroll position fits only if the new
  // rows, separators included, are as many as before.
  data_ = data;
  playerIndex_ = index;
  ReloadData(index);
}

void LeaderboardScrollerElement::ClearAll() {
  if (engine::ui::RecyclingList* list = ListComponent()) list->ClearAll();
  cellsIgnoringLayout_.clear();
}

void LeaderboardScrollerElement::Snap() {
  if (engine::ui::RecyclingList* list = ListComponent()) list->Snap();
}

void LeaderboardScrollerElement::FocusPlayerAfterInitialized() {
  if (data_.empty()) return;
  if (laidOut_) return ReloadData(playerIndex_);
  // The delayed task holds a Ref instead of a bare pointer and checks it, so it does nothing if
  // the element is gone by then.
  const engine::Ref<LeaderboardScrollerElement> self(this);
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self] {
        if (LeaderboardScrollerElement* element = self.Get()) {
          element->laidOut_ = true;
          element->ReloadData(element->playerIndex_);
        }
      },
      std::nullopt, true);
}

void LeaderboardScrollerElement::Enable(bool enable) {
  if (enable) return ApplyEnable(true);
  const engine::Ref<LeaderboardScrollerElement> self(this);
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self] {
        if (LeaderboardScrollerElement* element = self.Get()) element->ApplyEnable(false);
      },
      std::nullopt, true);
}

void LeaderboardScrollerElement::ApplyEnable(bool enable) {
  engine::ui::RecyclingList* list = ListComponent();
  if (!enable) {
    // Rows held out of the layout keep their places while the animation moves them by hand.
    for (int index = ActiveStartIndex(); index >= 0 && index <= ActiveEndIndex(); ++index)
      if (LeaderboardCellView* row = GetCellAtIndex(index)) {
        // Separators come back as null from GetCellAtIndex, so only player rows are held. An
        // active range of -1 skips the loop altogether.
        row->Layout().SetIgnoreLayout(true);
        cellsIgnoringLayout_.emplace_back(row);
      }
  } else {
    for (const engine::Ref<LeaderboardCellView>& held : cellsIgnoringLayout_)
      if (LeaderboardCellView* row = held.Get()) row->Layout().SetIgnoreLayout(false);
    // Read before the list of held rows is emptied, because rows moved by hand must be placed
    // again once the layout owns them.
    const bool hadHeldRows = !cellsIgnoringLayout_.empty();
    cellsIgnoringLayout_.clear();
    if (hadHeldRows && list != nullptr) list->PlaceActiveCells();
  }
  if (engine::ui::ScrollRect* scroll = Scroll()) scroll->SetEnabled(enable);
  if (list != nullptr) list->SetEnabled(enable);
  // Snapping follows a physics step after the switch, so listeners of enabled_ still find the
  // former snapping state.
  const engine::Ref<LeaderboardScrollerElement> self(this);
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self, enable] {
        if (LeaderboardScrollerElement* element = self.Get()) element->SetSnappingEnabled(enable);
      },
      std::nullopt, true);
  enabled_.Raise(enable);
}

LeaderboardCellView* LeaderboardScrollerElement::GetCellAtIndex(int index) const {
  const engine::ui::RecyclingList* list = ListComponent();
  // The cast turns a separator into null, so callers need a single check for both a separator and
  // a row out of view.
  return list != nullptr ? dynamic_cast<LeaderboardCellView*>(list->GetCellAtIndex(index)) : nullptr;
}

LeaderboardCellView* LeaderboardScrollerElement::PlayerCellView() const {
  LeaderboardCellView* row = GetCellAtIndex(playerIndex_);
  // The index alone does not prove whose row this is; IsPlayer keeps another player's row from
  // steering the pinned copy.
  return row != nullptr && row->IsPlayer() ? row : nullptr;
}

const Controllers::CustomizationController* LeaderboardScrollerElement::Customization() const {
  return customization_.Get();
}

LeaderboardCellView* LeaderboardScrollerElement::PlayerCellClone() const { return playerCellClone_.Get(); }

void LeaderboardScrollerElement::SetSnappingEnabled(bool enabled) {
  snappingEnabled_ = enabled;
  if (!enabled)
    if (LeaderboardCellView* copy = playerCellClone_.Get()) copy->GetGameObject().SetActive(false);
}

bool LeaderboardScrollerElement::IsScrolling() const {
  const engine::ui::ScrollRect* scroll = Scroll();
  // Only vertical speed counts, in either direction. A switched-off scroll area never counts as
  // scrolling, whatever velocity it holds.
  return scroll != nullptr && scroll->IsActiveAndEnabled() &&
         std::fabs(scroll->Velocity().y) > LinearVelocityThresholdForClickEvent;
}

float LeaderboardScrollerElement::Spacing() const {
  const engine::ui::RecyclingList* list = ListComponent();
  return list != nullptr ? list->Spacing() : 0.0f;
}

int LeaderboardScrollerElement::ActiveStartIndex() const {
  const engine::ui::RecyclingList* list = ListComponent();
  return list != nullptr ? list->ActiveStartIndex() : -1;
}

int LeaderboardScrollerElement::ActiveEndIndex() const {
  const engine::ui::RecyclingList* list = ListComponent();
  return list != nullptr ? list->ActiveEndIndex() : -1;
}

void LeaderboardScrollerElement::OnCellViewDrag(const engine::ui::PointerEventData& data) {
  if (engine::ui::ScrollRect* scroll = Scroll()) scroll->OnDrag(data);
}

void LeaderboardScrollerElement::OnCellViewBeginDrag(const engine::ui::PointerEventData& data) {
  if (engine::ui::ScrollRect* scroll = Scroll()) scroll->OnBeginDrag(data);
}

void LeaderboardScrollerElement::OnCellViewEndDrag(const engine::ui::PointerEventData& data) {
  if (engine::ui::ScrollRect* scroll = Scroll()) scroll->OnEndDrag(data);
}

int LeaderboardScrollerElement::GetNumberOfCells(engine::ui::RecyclingList&) { return static_cast<int>(data_.size()); }

float LeaderboardScrollerElement::GetCellSize(engine::ui::RecyclingList&, int) { return CellViewSize; }

engine::ui::RecyclingListCell* LeaderboardScrollerElement::GetCellView(engine::ui::RecyclingList& list, int index) {
  // The access is unchecked, so index must lie below the count given by GetNumberOfCells.
  const std::shared_ptr<Models::LeagueEntryData>& entry = data_[static_cast<size_t>(index)];
  const bool zone = isLeaguePanel_ && (index == promotionRank_ || index == relegationRank_);
  if (zone || entry == nullptr) {
    if (ZoneCellViewPrefab == nullptr) return nullptr;
    auto* zone = dynamic_cast<LeaderboardZoneCellView*>(list.GetCell(*ZoneCellViewPrefab));
    // True marks the promotion line; a separator at another index gets false.
    if (zone != nullptr) zone->SetData(index == promotionRank_);
    return zone;
  }
  if (CellViewPrefab == nullptr) return nullptr;
  auto* row = dynamic_cast<LeaderboardCellView*>(list.GetCell(*CellViewPrefab));
  if (row != nullptr) row->SetData(*this, entry, index, false);
  return row;
}

void LeaderboardScrollerElement::InitPlayerCellClone() {
  if (data_.empty()) return;
  std::shared_ptr<Models::LeagueEntryData> player;
  for (const auto& entry : data_)
    if (entry != nullptr && entry->PlayerId == QelGm::PlayerId()) {
      player = entry;
      break;
    }
  if (playerCellClone_.Get() == nullptr && CellViewPrefab != nullptr) {
    engine::GameObject* copy = CellViewPrefab->Instantiate(GetGameObject().Parent());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*copy);
    // With both anchors on one point, the size delta is the size itself, so the copy's height
    // becomes exactly CellViewSize.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({rect.SizeDelta().x, CellViewSize});
    playerCellClone_ = copy->GetComponent<LeaderboardCellView>();
  }
  LeaderboardCellView* copy = playerCellClone_.Get();
  if (copy == nullptr) return;
  // Hidden first, so a repeated call starts clean and UpdatePinnedCopy decides when to show it. If
  // the player is not among the rows, the copy is not filled.
  copy->GetGameObject().SetActive(false);
  if (player == nullptr) return;
  const engine::ui::RectTransform& own = engine::ui::RectTransform::Of(GetGameObject());
  const auto corners = own.GetWorldCorners();
  const float centreX = (corners[0].x + corners[2].x) * 0.5f;
  // Insetting by half a row keeps the copy inside the edges: with edges at 800 and 0 and a row of
  // 100, its centre goes to 750 or 50. These are world positions measured only here, so a table
  // that has moved needs another call.
  const float half = WorldHeight(copy->Rect()) * 0.5f;
  topCellPosition_ = {centreX, corners[1].y - half, corners[1].z};
  bottomCellPosition_ = {centreX, corners[0].y + half, corners[0].z};
  copy->SetData(*this, player, playerIndex_, false);
  copy->SetOwnLayer(true);
}

void LeaderboardScrollerElement::OnUpdate() {
  if (snappingEnabled_) UpdatePinnedCopy();
}

void LeaderboardScrollerElement::ShowCopyAt(const engine::Vector3& position, const engine::ui::Sprite& maskSprite) {
  LeaderboardCellView* copy = playerCellClone_.Get();
  copy->GetTransform().SetPosition(position);
  // The layer is set only on the change from hidden to shown, since a pinned copy comes through
  // here update after update.
  if (!copy->GetGameObject().ActiveSelf()) {
    copy->GetGameObject().SetActive(true);
    copy->SetOwnLayer(true);
  }
  if (engine::ui::Image* mask = MaskImage.Get()) mask->SetSprite(maskSprite);
}

void LeaderboardScrollerElement::UpdatePinnedCopy() {
  LeaderboardCellView* row = PlayerCellView();
  LeaderboardCellView* copy = playerCellClone_.Get();
  // Once the list has recycled the player's row, it is null here. Returning then leaves the copy
  // pinned at the edge where the row was last seen leaving.
  if (row == nullptr || copy == nullptr || copy->Data() == nullptr) return;
  const float rowY = WorldCentre(row->Rect()).y;
  // The limit is the centre of a row flush with the top edge, so the copy takes over as soon as
  // the row starts to leave: with a limit of 750, a centre at 760 pins it.
  if (rowY > topCellPosition_.y) {
    ShowCopyAt(topCellPosition_, TopMaskSprite);
    row->SetOwnLayer(false);
  } else if (rowY < bottomCellPosition_.y) {
    ShowCopyAt(bottomCellPosition_, BottomMaskSprite);
    row->SetOwnLayer(false);
  } else {
    if (copy->GetGameObject().ActiveSelf()) copy->GetGameObject().SetActive(false);
    if (engine::ui::Image* mask = MaskImage.Get()) mask->SetSprite(DefaultMaskSprite);
    // The null test avoids setting the layer again on each update while the row stays in view.
    if (row->OwnLayer() == nullptr) row->SetOwnLayer(true);
  }
}

}  // namespace Game::Scripts::Views::Elements
