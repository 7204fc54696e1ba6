/*
 * Shows a long vertical list using row objects for just the part in view. ReloadData asks the data
 * source for the row count and heights, turns them into offsets and sets the scroll position. From
 * there, and on scroll events, RefreshActiveCells works out the visible index range and ShowRange
 * moves rows between active_ and the per-template pools_. The data source's GetCellView is called
 * from inside ShowRange and takes its row through GetCell. Enabling the list subscribes to
 * scrolling but loads nothing, so rows need a ReloadData first, and new spacing or heights need
 * another.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

void RecyclingList::SetScrollRect(ScrollRect* scrollRect) {
  const bool following = following_;
  // Must come before the swap: Follow looks up Scroller() when called, so afterwards the listener
  // would be left on the old scroll rect.
  Follow(false);
  scrollRect_ = scrollRect;
  Follow(following);
}

ScrollRect* RecyclingList::Scroller() const {
  if (ScrollRect* set = scrollRect_.Get()) return set;
  return GetGameObject().GetComponent<ScrollRect>();
}

void RecyclingList::Follow(bool follow) {
  // Keeps the listener from being added twice, and lets OnDestroy repeat the Follow(false) of
  // OnDisable without effect.
  if (follow == following_) return;
  ScrollRect* scroll = Scroller();
  if (scroll == nullptr) {
    following_ = false;
    return;
  }
  if (follow)
    scroll->OnValueChanged().AddListener(this, &RecyclingList::OnScrolled);
  else
    scroll->OnValueChanged().RemoveListener(this, &RecyclingList::OnScrolled);
  following_ = follow;
}

void RecyclingList::OnEnable() {
  Component::OnEnable();
  Follow(true);
}

void RecyclingList::OnDisable() {
  Follow(false);
  Component::OnDisable();
}

void RecyclingList::OnDestroy() {
  Follow(false);
  Component::OnDestroy();
}

IRecyclingListDataSource* RecyclingList::DataSource() const {
  // The reference is held as a Component, so the interface is reached by a cast across types; a
  // component that does not implement it counts as no source.
  return dynamic_cast<IRecyclingListDataSource*>(dataSource_.Get());
}

RectTransform* RecyclingList::ContentRect() const {
  ScrollRect* scroll = Scroller();
  return scroll != nullptr ? scroll->Content() : nullptr;
}

float RecyclingList::ViewHeight() const {
  ScrollRect* scroll = Scroller();
  if (scroll == nullptr) return 0.0f;
  const RectTransform* view = scroll->Viewport();
  return (view != nullptr ? *view : RectTransform::Of(scroll->GetGameObject())).GetRect().height;
}

float RecyclingList::ScrollSize() const { return std::max(0.0f, totalHeight_ - ViewHeight()); }

float RecyclingList::ScrollPosition() const {
  const RectTransform* content = ContentRect();
  return content != nullptr ? content->AnchoredPosition().y : 0.0f;
}

void RecyclingList::SetScrollPosition(float position) {
  RectTransform* content = ContentRect();
  // NaN is turned away here because std::clamp would pass it on to the content's position.
  if (content == nullptr || std::isnan(position)) return;
  position = std::clamp(position, 0.0f, ScrollSize());
  content->SetAnchoredPosition({content->AnchoredPosition().x, position});
  // A glide still running would carry the content off the position just set.
  if (ScrollRect* scroll = Scroller()) scroll->StopMovement();
  RefreshActiveCells();
}

RecyclingListCell* RecyclingList::GetCell(const Template& cellTemplate) {
  std::vector<Ref<RecyclingListCell>>& pool = pools_[&cellTemplate];
  while (!pool.empty()) {
    RecyclingListCell* cell = pool.back().Get();
    pool.pop_back();
    // A pooled row may have been destroyed meanwhile; its entry is dropped and the search goes on.
    if (cell == nullptr) continue;
    // Rows recycled earlier in the same pass are still switched on, so they are reused without a
    // toggle.
    if (!cell->GetGameObject().ActiveSelf()) cell->GetGameObject().SetActive(true);
    return cell;
  }
  RectTransform* content = ContentRect();
  if (content == nullptr) {
    Log::Error("RecyclingList: no scroll content to make rows in; give the scroll rect its content.");
    return nullptr;
  }
  GameObject* object = cellTemplate.Instantiate(&content->GetGameObject());
  auto* cell = object->GetComponent<RecyclingListCell>();
  if (cell == nullptr) {
    Log::Error("RecyclingList: the row template " + cellTemplate.Name() +
               " has no RecyclingListCell on its root; the row is left out.");
    Object::Destroy(object);
    return nullptr;
  }
  // Recycle uses this as the pool key, so the row goes back to the pool where GetCell looks for
  // the same template.
  cell->template_ = &cellTemplate;
  return cell;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
  // Rows enter the pools still switched on; the ShowRange reached through SetScrollPosition either
  // reuses them or switches them off.
  for (ActiveCell& shown : active_)
    if (RecyclingListCell* cell = shown.cell.Get()) Recycle(*cell);
  active_.clear();
  activeStart_ = activeEnd_ = -1;
  offsets_.clear();
  sizes_.clear();
  totalHeight_ = 0.0f;
  IRecyclingListDataSource* source = DataSource();
  const int count = source != nullptr ? std::max(0, source->GetNumberOfCells(*this)) : 0;
  offsets_.reserve(static_cast<size_t>(count));
  sizes_.reserve(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index) {
    // Spacing goes between rows, not before the first or after the last. Heights 50, 30 and 40
    // with spacing 10 give offsets 0, 60 and 100 and a total of 140.
    if (index > 0) totalHeight_ += spacing_;
    offsets_.push_back(totalHeight_);
    // A negative height counts as 0, so a row's bottom never lies above its top.
    const float size = std::max(0.0f, source->GetCellSize(*this, index));
    sizes_.push_back(size);
    totalHeight_ += size;
  }
  if (RectTransform* content = ContentRect()) {
    // Rows hang from the content's top edge, so a scroll position is a plain distance from the top.
    content->SetAnchorMin({content->AnchorMin().x, 1.0f});
    content->SetAnchorMax({content->AnchorMax().x, 1.0f});
    content->SetPivot({content->Pivot().x, 1.0f});
    content->SetSizeDelta({content->SizeDelta().x, totalHeight_});
  }
  SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
}

void RecyclingList::ClearAll() {
  for (ActiveCell& shown : active_)
    if (RecyclingListCell* cell = shown.cell.Get()) Object::Destroy(&cell->GetGameObject());
  active_.clear();
  for (auto& [cellTemplate, pool] : pools_)
    for (Ref<RecyclingListCell>& pooled : pool)
      if (RecyclingListCell* cell = pooled.Get()) Object::Destroy(&cell->GetGameObject());
  pools_.clear();
  // With no offsets left, later scroll events find nothing to show until the next ReloadData.
  offsets_.clear();
  sizes_.clear();
  totalHeight_ = 0.0f;
  activeStart_ = activeEnd_ = -1;
}

int RecyclingList::IndexAtOffset(float offset) const {
  // The first row whose bottom lies below the offset.
  size_t low = 0;
  // Halving needs the row bottoms in ascending order. With rows at 0-50, 60-90 and 100-140, offset
  // 55 lies in a gap and gives row 1; an offset of 140 or more gives 3, the row count, so callers
  // must check the result.
  size_t high = offsets_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (offsets_[middle] + sizes_[middle] <= offset)
      low = middle + 1;
    else
      high = middle;
  }
  return static_cast<int>(low);
}

void RecyclingList::RefreshActiveCells() {
  if (offsets_.empty()) return ShowRange(-1, -1);
  const float top = ScrollPosition();
  const float bottom = top + ViewHeight();
  int start = IndexAtOffset(top);
  // The last row that starts above the view's bottom edge.
  int end = static_cast<int>(std::partition_point(offsets_.begin(), offsets_.end(),
                                                  [&](float rowTop) { return rowTop < bottom; }) -
                             offsets_.begin()) -
            1;
  // A view lying wholly inside a gap has no rows: top 52 and bottom 57 in the rows above give
  // start 1 and end 0.
  if (start >= static_cast<int>(offsets_.size()) || end < start) start = end = -1;
  // The check for an empty active_ matters after a reload that leaves nothing in view: the range
  // is -1 to -1 both times, yet ShowRange must run to switch off the rows just pooled.
  if (start == activeStart_ && end == activeEnd_ && !active_.empty()) return;
  ShowRange(start, end);
}

void RecyclingList::ShowRange(int start, int end) {
  std::vector<ActiveCell> kept;
  kept.reserve(active_.size());
  // Rows out of range are recycled before new ones are requested, so one pass can reuse them.
  // Going from 3-6 to 5-8 with one template, rows 5 and 6 stay, 7 takes the object of 4 and 8 that
  // of 3.
  for (ActiveCell& shown : active_) {
    RecyclingListCell* cell = shown.cell.Get();
    if (cell == nullptr) continue;
    if (start >= 0 && shown.index >= start && shown.index <= end)
      kept.push_back(shown);
    else
      Recycle(*cell);
  }
  active_.clear();
  IRecyclingListDataSource* source = DataSource();
  if (start >= 0 && source != nullptr) {
    size_t next = 0;
    for (int index = start; index <= end; ++index) {
      // active_ is built in index order, so kept is sorted too and a single cursor is enough to
      // merge it.
      if (next < kept.size() && kept[next].index == index) {
        active_.push_back(kept[next++]);
        continue;
      }
      RecyclingListCell* cell = source->GetCellView(*this, index);
      if (cell == nullptr) continue;
      // Set after GetCellView returns, so while the data source fills the row DataIndex() still
      // reads -1; it has to use the index it was passed.
      cell->dataIndex_ = index;
      Place(*cell, index);
      active_.push_back({index, cell});
    }
  }
  activeStart_ = active_.empty() ? -1 : start;
  activeEnd_ = active_.empty() ? -1 : end;
  // Rows handed back in this pass and not taken again leave the screen only now, so a row that changes index
  // within one pass is never switched off and on.
  for (auto& [cellTemplate, pool] : pools_)
    for (Ref<RecyclingListCell>& pooled : pool)
      if (RecyclingListCell* cell = pooled.Get(); cell != nullptr && cell->GetGameObject().ActiveSelf())
        cell->GetGameObject().SetActive(false);
}

void RecyclingList::Recycle(RecyclingListCell& cell) {
  cell.dataIndex_ = -1;
  pools_[cell.template_].emplace_back(&cell);
}

void RecyclingList::Place(RecyclingListCell& cell, int index) {
  // A row taken out of the layout (held in place during an animation) keeps where it is.
  if (const auto* element = cell.GetGameObject().GetComponent<LayoutElement>(); element != nullptr &&
                                                                                 element->IgnoreLayout())
    return;
  RectTransform& rect = RectTransform::Of(cell.GetGameObject());
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({rect.SizeDelta().x, sizes_[static_cast<size_t>(index)]});
  // Offsets grow downwards while y grows upwards, hence the minus: a row at offset 60 sits at y
  // -60 from the content's top.
  rect.SetAnchoredPosition({0.0f, -offsets_[static_cast<size_t>(index)]});
}

void RecyclingList::PlaceActiveCells() {
  for (ActiveCell& shown : active_)
    if (RecyclingListCell* cell = shown.cell.Get()) Place(*cell, shown.index);
}

void RecyclingList::Snap() {
  if (offsets_.empty()) return;
  const float position = ScrollPosition();
  // Past the last row IndexAtOffset returns the row count, so the index is held to the last row.
  const int index = std::min(IndexAtOffset(position), static_cast<int>(offsets_.size()) - 1);
  float nearest = offsets_[static_cast<size_t>(index)];
  // A tie keeps the earlier row. With tops 0, 60 and 100, position 85 is 25 from row 1 and 15 from
  // row 2, so 100 wins; SetScrollPosition may still clamp that at the end of the list.
  if (index + 1 < static_cast<int>(offsets_.size()) &&
      std::fabs(offsets_[static_cast<size_t>(index) + 1] - position) < std::fabs(nearest - position))
    nearest = offsets_[static_cast<size_t>(index) + 1];
  SetScrollPosition(nearest);
}

RecyclingListCell* RecyclingList::GetCellAtIndex(int dataIndex) const {
  for (const ActiveCell& shown : active_)
    if (shown.index == dataIndex) return shown.cell.Get();
  return nullptr;
}

// The normalized position is ignored, as the range is worked out from the content's own position.
// The event that follows a SetScrollPosition usually finds the range unchanged and ends early.
void RecyclingList::OnScrolled(Vector2) { RefreshActiveCells(); }

}  // namespace engine::ui
