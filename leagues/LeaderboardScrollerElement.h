#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Template;
}
namespace engine::ui {
class Image;
class ScrollRect;
struct PointerEventData;
}  // namespace engine::ui
namespace Game::Scripts::Models {
struct LeagueEntryData;
}
namespace Game::Scripts::Controllers {
class CustomizationController;
}

namespace Game::Scripts::Views::Elements {

class LeaderboardCellView;

/// The rows of a league table in list order; a separator row is an empty entry.
using LeagueRows = std::vector<std::shared_ptr<Models::LeagueEntryData>>;

/// A league table in a recycling list: the data source that turns rows into table rows and, in a League table,
/// the promotion and relegation separators; it scrolls to the player's row and pins a copy of that row to the
/// top or bottom edge while the row itself is out of sight. Made with its screen; it registers itself as the
/// list's data source when it starts. The ranking-change animation drives it through the same operations.
class LeaderboardScrollerElement : public engine::Component, public engine::ui::IRecyclingListDataSource {
 public:
  /// The recycling list and its scroll area; null takes the element's own (authored).
  engine::Ref<engine::ui::RecyclingList> List;
  engine::Ref<engine::ui::ScrollRect> ScrollArea;
  /// Templates of a table row (a LeaderboardCellView) and of a separator (a LeaderboardZoneCellView); they
  /// must outlive the element.
  const engine::Template* CellViewPrefab = nullptr;
  const engine::Template* ZoneCellViewPrefab = nullptr;
  /// Height of the row template, which every row, separators included, has; canvas units.
  float CellViewSize = 100.0f;
  /// Rows within this distance of either end scroll to that end.
  int HalfSize = 6;
  /// Scroll speed (canvas units per second) above which a tap on a row is taken for part of the scroll.
  float LinearVelocityThresholdForClickEvent = 300.0f;
  /// The list's mask and its pictures: the plain one, and those that leave room for the pinned row.
  engine::Ref<engine::ui::Image> MaskImage;
  engine::ui::Sprite DefaultMaskSprite;
  engine::ui::Sprite TopMaskSprite;
  engine::ui::Sprite BottomMaskSprite;

  /// Raised with the state at the end of Enable.
  engine::EventView<bool> Enabled() { return enabled_.View(); }

  /// Shows the rows; a League table gets its separator rows, inserted into data itself, and the player's index
  /// moves past them. Scrolls to the player.
  void Initialize(LeagueRows& data, int playerIndex, bool isLeaguePanel, int promotionRank, int relegationRank,
                  bool snappingEnable, bool animateInternal);
  /// Reloads every row and scrolls to the row at index.
  void ReloadData(int index);
  /// Takes the rows and the player's index, reloads and scrolls to it.
  void SetDataAfterAnimation(const LeagueRows& data, int index);
  /// Removes every row of the list.
  void ClearAll();
  /// Snaps the list to its nearest row.
  void Snap();
  /// Switches the list on at once or off one physics step later (real time); while off, the rows in view are
  /// held where they are, out of the layout, so they can be moved by hand.
  void Enable(bool enable);
  /// The table row in view at the data index; null for a separator or a row out of sight.
  LeaderboardCellView* GetCellAtIndex(int index) const;
  /// Prepares the pinned copy of the player's row, made once.
  void InitPlayerCellClone();
  /// Scrolls to the player's row; the first time after one physics step, once the rows have been laid out.
  void FocusPlayerAfterInitialized();
  /// The fraction of the scroll range that shows the row at index: 0 near the top, 1 near the bottom.
  float IndexToPercentage(int index) const;
  /// The height of every row.
  float GetCellViewSize() const { return CellViewSize; }
  /// Whether the pinned copy follows the player's row; off hides it.
  bool SnappingEnabled() const { return snappingEnabled_; }
  void SetSnappingEnabled(bool enabled);
  /// Whether the list is being scrolled faster than a tap allows.
  bool IsScrolling() const;
  /// The row in view at the player's index when it is the player's; else null.
  LeaderboardCellView* PlayerCellView() const;
  /// Canvas units between rows, and the first and last data index in view (-1 for none).
  float Spacing() const;
  int ActiveStartIndex() const;
  int ActiveEndIndex() const;
  /// A drag that began on a row goes on to the scroll area.
  void OnCellViewDrag(const engine::ui::PointerEventData& data);
  void OnCellViewBeginDrag(const engine::ui::PointerEventData& data);
  void OnCellViewEndDrag(const engine::ui::PointerEventData& data);

  /// The rows shown, separators included, and the player's index among them.
  const LeagueRows& Data() const { return data_; }
  int PlayerIndex() const { return playerIndex_; }
  /// The separators' indexes as given to Initialize.
  int PromotionRank() const { return promotionRank_; }
  int RelegationRank() const { return relegationRank_; }
  /// The scene's cosmetic catalogues the rows take their jerseys from, looked up at Initialize; null without
  /// them. Valid until the end of the frame.
  const Controllers::CustomizationController* Customization() const;
  /// The pinned copy of the player's row; null until InitPlayerCellClone made it. Valid until the end of the frame.
  LeaderboardCellView* PlayerCellClone() const;

  int GetNumberOfCells(engine::ui::RecyclingList& list) override;
  float GetCellSize(engine::ui::RecyclingList& list, int dataIndex) override;
  engine::ui::RecyclingListCell* GetCellView(engine::ui::RecyclingList& list, int dataIndex) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::ui::RecyclingList* ListComponent() const;
  engine::ui::ScrollRect* Scroll() const;
  void ApplyEnable(bool enable);
  /// Pins the copy to the edge the player's row has left, or takes it away when the row is in view.
  void UpdatePinnedCopy();
  void ShowCopyAt(const engine::Vector3& position, const engine::ui::Sprite& maskSprite);

  LeagueRows data_;
  int playerIndex_ = -1;
  int promotionRank_ = -1;
  int relegationRank_ = -1;
  bool isLeaguePanel_ = false;
  bool animateInternal_ = false;
  bool snappingEnabled_ = false;
  bool laidOut_ = false;
  float totalHeight_ = 0.0f;
  engine::Ref<LeaderboardCellView> playerCellClone_;
  engine::Ref<Controllers::CustomizationController> customization_;
  engine::Vector3 topCellPosition_{0.0f};
  engine::Vector3 bottomCellPosition_{0.0f};
  std::vector<engine::Ref<LeaderboardCellView>> cellsIgnoringLayout_;
  engine::Event<bool> enabled_;
};

}  // namespace Game::Scripts::Views::Elements
