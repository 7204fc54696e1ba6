/*
 * Plays the player's move from the old place in a league table to the new one. Initialize copies
 * the rows and lowers the player's score, StartAnimation moves the row back to its old place and
 * shows that table, and a routine then animates the way forward. The close variant moves the real
 * cell, the far one a separate copy; both share PlayMove and end in ResetAnimation, which restores
 * the final data before completion is raised. Once the table is filled, the indexes count its zone
 * rows too.
 */
#include "leagues/LeaderboardProgressElement.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "framework/coroutine/CoroutineController.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeagueEntryData.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

/// The world position of a row's pivot.
engine::Vector3 WorldPosition(const LeaderboardCellView& cell) { return cell.GetTransform().Position(); }

// Wraps the wait in a routine, so that CellMovement can start it under a key and Dispose can stop
// it by that key.
engine::Routine WaitRealtime(float seconds) { co_yield engine::WaitForSecondsRealtime(seconds); }

std::string Indexes(int previous, int next) {
  std::string text = std::to_string(previous);
  text += " -> ";
  text += std::to_string(next);
  return text;
}

}  // namespace

// Prepares one play and starts it at once. A board without rows, or one whose player index falls
// outside the copied rows, ends in Fail and nothing is animated.
void LeaderboardProgressElement::Initialize(const Models::LeaderboardProgressPanelParams& params) {
  log_.Info("Scroller initialized", "LPA");
  if (LeaderboardScrollerElement* table = Scroller.Get()) table->GetGameObject().SetActive(true);
  // The two variants are stored with one signature, so StartAnimation can choose between them once
  // the table has been laid out.
  closeDistanceAnimation_ = [this](std::function<void()> done) { return CloseDistanceAnimation(std::move(done)); };
  farDistanceAnimation_ = [this](std::function<void()> done) { return FarDistanceAnimation(std::move(done)); };
  params_ = params;
  const Qelvane::Plugins::QelLeaderboard::LeaderboardParams& board = params.LeaderboardData;
  const auto& rows = board.LeaderboardEntryData;
  if (rows.empty()) {
    log_.Error("Params.LeaderboardData.LeaderboardEntryData is null.", "LPA");
    log_.Error("RunAnimation crashed CrashReport: the board has no rows", "LPA");
    return Fail("RunAnimation");
  }
  // The element plays on copies, so the caller's board is left as it was given.
  leaderboardData_.clear();
  for (size_t index = 0; index < rows.size(); ++index) {
    auto row = std::dynamic_pointer_cast<Models::LeagueEntryData>(rows[index]);
    if (row == nullptr) {
      std::string message = std::to_string(board.Mode);
      message += " leaderboard has an invalid entry at index ";
      message += std::to_string(index);
      message += ". EnryData is Null: false";
      log_.Error(message, "LPA");
      continue;
    }
    // A new object per row, not a shared pointer to the old one: the play changes scores and ranks
    // in place.
    leaderboardData_.push_back(std::make_shared<Models::LeagueEntryData>(*row));
  }
  // PlayerIndex counts from 0 while the previous rank counts from 1, so previous rank 8 becomes
  // index 7.
  playerNewIndex_ = board.PlayerIndex;
  const int lastRow = static_cast<int>(leaderboardData_.size()) - 1;
  // A player the board did not rank before (previous rank 0, a first match in a new league) comes up from below
  // the table rather than failing the play.
  playerPreviousIndex_ = board.PlayerPreviousRank > 0 ? board.PlayerPreviousRank - 1 : lastRow;
  promotionRank_ = board.PromotionRank;
  // The lowest league relegates nobody.
  relegationRank_ = board.LeagueLevel == 1 ? -1 : board.RelegationRank;
  // Checked against the copied rows and not the board's, because rows of the wrong type were left
  // out above.
  if (playerNewIndex_ < 0 || playerNewIndex_ >= static_cast<int>(leaderboardData_.size())) {
    std::string message = "RunAnimation crashed CrashReport: the player's row ";
    message += std::to_string(playerNewIndex_);
    message += " is not in the table of ";
    message += std::to_string(leaderboardData_.size());
    message += " rows";
    log_.Error(message, "LPA");
    return Fail("RunAnimation");
  }
  Models::LeagueEntryData& player = *leaderboardData_[static_cast<size_t>(playerNewIndex_)];
  // The final score is kept before the delta comes off. With a score of 120 and a delta of 20 the
  // row starts at 100, and CellMovement later counts it up to 120.
  playerCurrentScore_ = player.PlayerScore;
  player.PlayerScore -= static_cast<float>(params.DeltaScore);
  log_.Info("Attemp to animate LPA " + Indexes(playerPreviousIndex_, playerNewIndex_), "LPA");
  StartAnimation();
}

// Moves one row and renumbers the table so that ranks follow the order again. With A1 B2 C3 D4,
// moving 1 to 3 gives A1 C2 D3 B4. It throws before changing anything when the source is outside
// the table or the target is negative; a target past the end means the last place.
void LeaderboardProgressElement::MovePlayerRow(int from, int to) {
  const int count = static_cast<int>(leaderboardData_.size());
  if (from < 0 || from >= count || to < 0) throw std::out_of_range("row " + Indexes(from, to) + " outside the table");
  // The numbering restarts from the first row's rank, read before the move, so a table that does
  // not begin at rank 1 keeps its range.
  uint32_t rank = 0;
  for (const auto& row : leaderboardData_)
    if (row != nullptr) {
      rank = row->PlayerRank;
      break;
    }
  // This copy of the pointer keeps the row alive while it is out of the list.
  std::shared_ptr<Models::LeagueEntryData> moved = leaderboardData_[static_cast<size_t>(from)];
  leaderboardData_.erase(leaderboardData_.begin() + from);
  // The size here is already one smaller, so the old last index lands in this branch as well.
  if (to >= static_cast<int>(leaderboardData_.size()))
    leaderboardData_.push_back(std::move(moved));
  else
    leaderboardData_.insert(leaderboardData_.begin() + to, std::move(moved));
  // Null rows use up no number, so the ranks run on across them.
  for (const auto& row : leaderboardData_)
    if (row != nullptr) row->PlayerRank = rank++;
}

void LeaderboardProgressElement::StartAnimation() {
  try {
    // Puts the row back where it stood before the match. In a table of 10 rows a previous index of
    // 11 appends the row, and the index is then cut to 9.
    MovePlayerRow(playerNewIndex_, playerPreviousIndex_);
    // A place past the end of the table is its last row, where the rewound row now stands.
    playerPreviousIndex_ = std::min(playerPreviousIndex_, static_cast<int>(leaderboardData_.size()) - 1);
  } catch (const std::exception& error) {
    log_.Error(std::string("Swap Player Rank Crash Log: ") + error.what(), "LPA");
    log_.Error("Swap Indexes Failed!!!", "LPA");
    Dispose();
    return Fail("RankSwap");
  }
  LeaderboardScrollerElement* table = Scroller.Get();
  if (table == nullptr) {
    log_.Error("RunAnimation crashed CrashReport: no table is authored", "LPA");
    return Fail("RunAnimation");
  }
  // Must follow the rewind, so that the table first appears with the old order, and precede the
  // index shift, which relies on the zone rows being in.
  table->Initialize(leaderboardData_, playerNewIndex_, true, promotionRank_, relegationRank_, false, false);
  // The indexes move past the zone rows exactly as the table inserted them.
  for (int* index : {&playerNewIndex_, &playerPreviousIndex_}) {
    // Promotion comes first because the relegation boundary counts the promotion row too. With
    // boundaries 3 and 7, index 6 becomes 7 and then 8, while index 5 becomes 6 and stays there.
    if (promotionRank_ != -1 && *index >= promotionRank_) ++*index;
    if (relegationRank_ != -1 && *index >= relegationRank_) ++*index;
  }
  // The start waits for a physics step, during which the element may go away or be disposed; the
  // Ref and the emptied params_ make the callback do nothing then.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self = engine::Ref<LeaderboardProgressElement>(this)] {
        LeaderboardProgressElement* element = self.Get();
        LeaderboardScrollerElement* scroller = element != nullptr ? element->Scroller.Get() : nullptr;
        if (scroller == nullptr || !element->params_) return;
        // The table is reloaded for the new place before the old place is looked up, as the lookup
        // depends on which cells exist after that.
        scroller->ReloadData(element->playerNewIndex_);
        // Held disabled during the play; ResetAnimation enables it again.
        scroller->Enable(false);
        // A cell at the old index means that row can be moved itself. Without one there is nothing
        // to move, and the far variant brings in the copy.
        const bool close = scroller->GetCellAtIndex(element->playerPreviousIndex_) != nullptr;
        engine::Routine routine = (close ? element->closeDistanceAnimation_ : element->farDistanceAnimation_)(
            [self] {
              if (LeaderboardProgressElement* done = self.Get()) done->OnAnimationComplete();
            });
        // The key lets Dispose find and stop the running play.
        CoroutineController::StartCoroutine(element->GetHandle(), std::move(routine), kAnimationRoutineKey, false);
      },
      std::nullopt, true);
}

// Moves the player's own cell to where the cell at the new index stands. The cells are looked up
// after the delay, so that the pointers are not held across it.
engine::Routine LeaderboardProgressElement::CloseDistanceAnimation(std::function<void()> onComplete) {
  log_.Info("Close Animation", "LPA");
  co_yield engine::WaitForSeconds(Delay);
  LeaderboardScrollerElement* table = Scroller.Get();
  LeaderboardCellView* moving = table != nullptr ? table->GetCellAtIndex(playerPreviousIndex_) : nullptr;
  LeaderboardCellView* target = table != nullptr ? table->GetCellAtIndex(playerNewIndex_) : nullptr;
  if (moving == nullptr || target == nullptr) {
    log_.Error("Close Distance Animation Crashed!!!", "LPA");
    Dispose();
    Fail("CloseDistanceAnimation");
    co_return;
  }
  co_yield PlayMove(*moving, Direction(), WorldPosition(*target));
  // The data is put in its final state before onComplete, so listeners to the finish find the
  // finished table.
  ResetAnimation();
  onComplete();
}

// Used when the old place has no cell: the dummy cell is dressed as the player's row, placed at an
// anchor beyond the table and moved to the new place.
engine::Routine LeaderboardProgressElement::FarDistanceAnimation(std::function<void()> onComplete) {
  log_.Info("Far Animation", "LPA");
  if (playerPreviousIndex_ < 0 || playerPreviousIndex_ >= static_cast<int>(leaderboardData_.size())) {
    log_.Error("PlayerPreviousIndex out of range", "LPA");
    Fail("FarDistanceAnimation");
    co_return;
  }
  // The index already counts the zone rows, and so does the list; a null here means it does not
  // point at a player row.
  const std::shared_ptr<Models::LeagueEntryData> row = leaderboardData_[static_cast<size_t>(playerPreviousIndex_)];
  if (row == nullptr) {
    log_.Error("Leaderboard Entry Data null at index " + std::to_string(playerPreviousIndex_), "LPA");
    Fail("FarDistanceAnimation IndexOutOfRange");
    co_return;
  }
  LeaderboardCellView* copy = DummyPlayerCell.Get();
  LeaderboardScrollerElement* table = Scroller.Get();
  // Filled from the rewound row, so the copy starts with the old rank and score.
  if (copy != nullptr && table != nullptr) copy->SetData(*table, row, playerPreviousIndex_, true);
  co_yield engine::WaitForSeconds(Delay);
  // Both are fetched again because the delay spans frames in which either could have been
  // destroyed.
  table = Scroller.Get();
  copy = DummyPlayerCell.Get();
  LeaderboardCellView* target = table != nullptr ? table->GetCellAtIndex(playerNewIndex_) : nullptr;
  if (target == nullptr || copy == nullptr) {
    log_.Error("Far Distance Animation Crashed!!!", "LPA");
    Dispose();
    Fail("FarDistanceAnimation CellNull");
    co_return;
  }
  const int direction = Direction();
  // A climb comes in from below the table, a drop from above it.
  const engine::GameObject* anchor =
      (direction == -1 ? DummyCellDefaultPositionUp : DummyCellDefaultPositionDown).Get();
  if (anchor != nullptr) copy->GetTransform().SetPosition(anchor->GetTransform().Position());
  // Shown only after it has been placed, so it does not flash up at its former position.
  copy->GetGameObject().SetActive(true);
  co_yield PlayMove(*copy, direction, WorldPosition(*target));
  if (LeaderboardCellView* shown = DummyPlayerCell.Get()) shown->GetGameObject().SetActive(false);
  ResetAnimation();
  onComplete();
}

// Swells the cell, moves it, then shrinks it back, each phase waiting for the one before. The cell
// is held by Ref and tested after each wait; if it is gone, the rest is skipped and the caller
// carries on.
engine::Routine LeaderboardProgressElement::PlayMove(LeaderboardCellView& moving, int direction, engine::Vector3 end) {
  const engine::Ref<LeaderboardCellView> cell(&moving);
  // Read before the swell starts, as it is the size the last phase returns to.
  const engine::Vector3 defaultScale = moving.GetTransform().LocalScale();
  engine::tween::Tween swell = engine::tween::Scale(moving.GetTransform(), ScaleAmount, ScaleDuration);
  swell.SetEase(ScaleEase);
  co_yield engine::WaitUntil([swell] { return !swell.IsActive(); });
  if (cell.Get() == nullptr) co_return;
  co_yield CellMovement(*cell.Get(), direction, end);
  if (cell.Get() == nullptr) co_return;
  engine::tween::Tween shrink = engine::tween::Scale(cell.Get()->GetTransform(), defaultScale, ScaleDuration);
  shrink.SetEase(ScaleEase);
  co_yield engine::WaitUntil([shrink] { return !shrink.IsActive(); });
}

// Starts the player's flight, its score count and the shift of the passed rows together, all with
// the same duration, then waits for them. The moving cell is used only before the wait.
engine::Routine LeaderboardProgressElement::CellMovement(LeaderboardCellView& moving, int direction,
                                                         engine::Vector3 end) {
  LeaderboardScrollerElement* table = Scroller.Get();
  const LeaderboardCellView* copy = DummyPlayerCell.Get();
  // The copy's height is preferred; the table's cell size stands in when there is no copy.
  const float rowHeight = copy != nullptr ? copy->Rect().GetRect().height
                                          : (table != nullptr ? table->GetCellViewSize() : 0.0f);
  const float spacing = table != nullptr ? table->Spacing() : 0.0f;
  // The passed rows move down when the player climbs and up when it drops.
  const float step = direction == 1 ? -(rowHeight + spacing) : rowHeight + spacing;

  engine::tween::Move(moving.GetTransform(), end, MovementDuration);
  // PlayerIndex was not shifted for zone rows, so it gives the true rank: index 3 is rank 4 even
  // when the row stands at list index 4.
  const int newRank = params_ ? params_->LeaderboardData.PlayerIndex + 1 : playerNewIndex_ + 1;
  moving.UpdateValues(playerCurrentScore_, newRank, MovementDuration);
  if (table != nullptr) {
    // Runs from the new place up to, but not including, the old one. A climb from 5 to 2 with a
    // zone line at 3 sends row 2 to place 4 by a double step and row 4 to place 5 by a single one.
    for (int index = playerNewIndex_; index != playerPreviousIndex_; index += direction) {
      LeaderboardCellView* passed = table->GetCellAtIndex(index);
      if (passed == nullptr || passed == &moving) continue;
      // A row next to a zone line jumps over it; the line itself stays.
      const bool overLine = index + direction == promotionRank_ || index + direction == relegationRank_;
      engine::ui::RectTransform& rect = passed->Rect();
      const engine::ui::Vector2 from = rect.AnchoredPosition();
      // With a height of 100 and spacing of 10, a climb shifts a row by -110, or by -220 across a
      // line.
      const float to = from.y + (overLine ? 2.0f : 1.0f) * step;
      const engine::Ref<LeaderboardCellView> shifted(passed);
      engine::tween::Value(from.y, to, MovementDuration, [shifted, x = from.x](float y) {
        if (LeaderboardCellView* row = shifted.Get()) row->Rect().SetAnchoredPosition({x, y});
      });
    }
  }
  // The extra 0.2 seconds lets the tweens finish before the cell shrinks. Stopping this routine by
  // its key also ends the wait below.
  CoroutineController::StartCoroutine(GetHandle(), WaitRealtime(MovementDuration + 0.2f), kMovementRoutineKey, false);
  co_yield engine::WaitUntil([] { return !CoroutineController::IsCoroutineRunning(kMovementRoutineKey); });
}

// Turns the rewound data into the final table: the row goes to its new place, the score gets its
// full value, zone rows return to their indexes, and the table takes the result and is enabled
// again.
void LeaderboardProgressElement::ResetAnimation() {
  try {
    MovePlayerRow(playerPreviousIndex_, playerNewIndex_);
  } catch (const std::exception& error) {
    log_.Error(std::string("Swap Player Rank Crash Log: ") + error.what(), "LPA");
  }
  if (playerNewIndex_ >= 0 && playerNewIndex_ < static_cast<int>(leaderboardData_.size()))
    if (const auto& player = leaderboardData_[static_cast<size_t>(playerNewIndex_)]) player->PlayerScore = playerCurrentScore_;
  // The plain move shifted the zone rows between the two places by one; they go back to their fixed indexes.
  const int n = playerNewIndex_;
  const int p = playerPreviousIndex_;
  auto moveRow = [this](int from, int to) {
    const int count = static_cast<int>(leaderboardData_.size());
    if (from < 0 || from >= count || to < 0 || to >= count) return;
    std::shared_ptr<Models::LeagueEntryData> row = leaderboardData_[static_cast<size_t>(from)];
    leaderboardData_.erase(leaderboardData_.begin() + from);
    leaderboardData_.insert(leaderboardData_.begin() + to, std::move(row));
  };
  // Take new place 2, old place 5 and a zone at 3: moving the player up pushes the zone row to 4,
  // so it goes from 4 back to 3. After a drop it stands one too low and moves up by one. Each
  // correction swaps two neighbours, so one zone does not disturb the other.
  for (const int zone : {promotionRank_, relegationRank_}) {
    if (zone == -1) continue;
    if (zone < n && p < zone) moveRow(zone - 1, zone);
    if (n < zone && zone < p) moveRow(zone + 1, zone);
  }
  if (LeaderboardScrollerElement* table = Scroller.Get()) {
    // The table still shows the rewound order until it is given this list; the pinned player row
    // is prepared after that, from the final data.
    table->SetDataAfterAnimation(leaderboardData_, playerNewIndex_);
    table->InitPlayerCellClone();
    table->Enable(true);
  }
}

// Ends a play at whatever stage it is: empties and hides the table, hides the copy and stops both
// routines.
void LeaderboardProgressElement::Dispose() {
  log_.Info("Scroller deactivating", "LPA");
  if (LeaderboardScrollerElement* table = Scroller.Get()) {
    table->ClearAll();
    table->GetGameObject().SetActive(false);
  }
  if (LeaderboardCellView* copy = DummyPlayerCell.Get()) copy->GetGameObject().SetActive(false);
  for (const char* key : {kMovementRoutineKey, kAnimationRoutineKey})
    if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
  // An empty params_ also keeps a start that is still waiting for its physics step from running.
  params_.reset();
}

void LeaderboardProgressElement::OnAnimationComplete() {
  log_.Info("Leaderboard Progress Popup animation completed", "LPA");
  animationFinished_.Raise();
}

// Reports the failure first and then raises the finish event as well, so a listener waiting only
// for the end is released in either case.
void LeaderboardProgressElement::Fail(const std::string& reason) {
  OnFailedToLoadData();
  failedToLoadLeaderboard_.Raise(reason);
  animationFinished_.Raise();
}

}  // namespace Game::Scripts::Views::Elements
