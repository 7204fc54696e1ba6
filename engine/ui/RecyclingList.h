#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class Template;
}

namespace engine::ui {

class RecyclingList;
class RectTransform;
class ScrollRect;

/// Base of a row of a recycling list. The row's root carries it; the list places the row and hands it from one
/// data index to another as the view scrolls, so a row must take everything it shows from its data source.
class RecyclingListCell : public Component {
 public:
  /// The data index the row shows now; -1 while it waits in the list's pool.
  int DataIndex() const { return dataIndex_; }

 private:
  friend class RecyclingList;
  int dataIndex_ = -1;
  const Template* template_ = nullptr;
};

/// What a recycling list shows: how many rows, how tall each one is, and the row object for a data index (taken
/// from the list's GetCell so that rows are reused).
class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  /// Rows in the list.
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  /// Height of the row at the data index, in canvas units.
  virtual float GetCellSize(RecyclingList& list, int dataIndex) = 0;
  /// The row for the data index, filled; from list.GetCell. Null leaves a gap.
  virtual RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

/// A vertical list over a scroll rect that keeps only the rows in view as objects: rows leaving the view go back
/// to a pool per row template and come out again for the rows scrolling in. Rows are placed top-down from their
/// sizes and the spacing, with no layout group; a row whose layout element ignores layout is left where it is.
/// Who creates it: the authored screen, beside (or above) its ScrollRect. It follows the scroll rect's value
/// changes while enabled.
class RecyclingList : public Component {
 public:
  /// The scroll rect moved by the list; null (the default) takes the one on the list's own object.
  void SetScrollRect(ScrollRect* scrollRect);
  ScrollRect* Scroller() const;
  /// The data source: a component that implements IRecyclingListDataSource (so that its end is seen). Without
  /// one the list shows nothing.
  void SetDataSource(Component* dataSource) { dataSource_ = dataSource; }

  /// Canvas units between neighbouring rows; 0 by default.
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }

  /// A row of the template: one from its pool, else a new instance under the scroll content. Only for the data
  /// source's GetCellView.
  RecyclingListCell* GetCell(const Template& cellTemplate);

  /// Takes every row back, asks the data source again and scrolls to the fraction of the scroll range (0 the
  /// top, 1 the bottom).
  void ReloadData(float scrollPositionFactor = 0.0f);
  /// Takes every row back and destroys them and the pools; the list shows nothing until the next ReloadData.
  void ClearAll();
  /// Redraws the rows in view for the current scroll position (after a drag, for instance); rows already
  /// showing their index stay.
  void RefreshActiveCells();
  /// Puts every row in view back at the place of its index (rows that were held out of the layout and are back).
  void PlaceActiveCells();
  /// Scrolls to the start of the row nearest the current scroll position.
  void Snap();

  /// The first and last data index in view; -1 when nothing shows.
  int ActiveStartIndex() const { return activeStart_; }
  int ActiveEndIndex() const { return activeEnd_; }
  /// The row showing the data index, or null when it is out of view. Valid until the end of the frame.
  RecyclingListCell* GetCellAtIndex(int dataIndex) const;

  /// Rows known at the last reload.
  int NumberOfCells() const { return static_cast<int>(offsets_.size()); }
  /// Height of every row and the spacing between them, in canvas units.
  float TotalHeight() const { return totalHeight_; }
  /// How far the top of the content is scrolled up past the top of the view, in canvas units.
  float ScrollPosition() const;
  /// Moves the content so that this much of it lies above the view, clamped to the scroll range.
  void SetScrollPosition(float position);
  /// The most the content can be scrolled: its height beyond the view's.
  float ScrollSize() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ActiveCell {
    int index = -1;
    Ref<RecyclingListCell> cell;
  };

  /// Starts or stops following the scroll rect's value changes.
  void Follow(bool follow);
  IRecyclingListDataSource* DataSource() const;
  RectTransform* ContentRect() const;
  float ViewHeight() const;
  /// The index of the row under the content offset; rows are found by halving the offsets.
  int IndexAtOffset(float offset) const;
  void ShowRange(int start, int end);
  void Recycle(RecyclingListCell& cell);
  void Place(RecyclingListCell& cell, int index);
  void OnScrolled(Vector2 normalizedPosition);

  Ref<ScrollRect> scrollRect_;
  Ref<Component> dataSource_;
  float spacing_ = 0.0f;
  /// The top of each row from the top of the content, and each row's height, from the last reload.
  std::vector<float> offsets_;
  std::vector<float> sizes_;
  float totalHeight_ = 0.0f;
  std::vector<ActiveCell> active_;
  std::unordered_map<const Template*, std::vector<Ref<RecyclingListCell>>> pools_;
  int activeStart_ = -1;
  int activeEnd_ = -1;
  bool following_ = false;
};

}  // namespace engine::ui
