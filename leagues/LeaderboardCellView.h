#pragma once

#include <memory>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Sprite.h"
#include "framework/number/QelNumber.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Models {
struct LeagueEntryData;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;
class LeaderboardScrollerElement;

/// One row of a league table: rank, flag, jersey, name, score and the rank's reward. The player's own row is
/// green and drawn on a layer of its own above the others; a tap on any row opens that player's card.
class LeaderboardCellView : public engine::ui::RecyclingListCell {
 public:
  /// Texts of the row (authored).
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::ui::Text> RewardText;
  /// Images of the row (authored).
  engine::Ref<engine::ui::Image> JerseyImage;
  engine::Ref<engine::ui::Image> BackgroundImage;
  engine::Ref<engine::ui::Image> FlagImage;
  engine::Ref<engine::ui::Image> ShadowImage;
  /// Backgrounds and shadow colours of another player's row (white) and of the player's own (green).
  engine::ui::Sprite WhiteBackgroundSprite;
  engine::ui::Sprite GreenBackgroundSprite;
  engine::Color WhiteShadowColor;
  engine::Color GreenShadowColor;
  /// The row's button; its tap is OnClick (authored).
  engine::Ref<ButtonElement> Button;
  /// Holds the reward; hidden for a rank that earns nothing (authored).
  engine::Ref<engine::GameObject> RewardContainer;

  /// Score of the row's number as a whole number: a font size of 20 from this score on, 25 below.
  static constexpr float kSmallFontScore = 100000.0f;

  /// Fills the row. A placeholder copy (farAnimatingCell) never gets a layer of its own.
  void SetData(LeaderboardScrollerElement& list, std::shared_ptr<const Models::LeagueEntryData> data, int index,
               bool farAnimatingCell);
  /// Counts the score and the rank to their new values over the seconds given.
  void UpdateValues(float score, int rank, float updateDuration);
  /// Opens the card of the row's player, unless the list is being scrolled.
  void OnClick();

  /// The row's entry; null before the first SetData.
  const std::shared_ptr<const Models::LeagueEntryData>& Data() const { return data_; }
  /// Whether the row is the player's own.
  bool IsPlayer() const { return isPlayer_; }
  void SetIsPlayer(bool isPlayer) { isPlayer_ = isPlayer; }
  /// The row's rectangle and layout element (the element is added when missing).
  engine::ui::RectTransform& Rect() const;
  engine::ui::LayoutElement& Layout() const;
  /// The layer of its own the player's row is drawn on; null when it has none.
  engine::ui::Canvas* OwnLayer() const;
  /// Gives the row its own layer, sorted by the screen it is on (44 on the result screen, 74 elsewhere), or
  /// switches the layer off.
  void SetOwnLayer(bool on);
  /// The sorting order of a row of its own layer on the screen shown now.
  static int OwnLayerOrder();

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void FollowList(LeaderboardScrollerElement& list);
  void EnsureNumbers(float seconds);

  engine::Ref<LeaderboardScrollerElement> list_;
  std::shared_ptr<const Models::LeagueEntryData> data_;
  bool isPlayer_ = false;
  std::optional<Qelvane::Plugins::QelNumber::QelNumber> scoreNumber_;
  std::optional<Qelvane::Plugins::QelNumber::QelNumber> rankNumber_;
  engine::Subscription listEnabled_;
  engine::Subscription drag_;
  engine::Subscription beginDrag_;
  engine::Subscription endDrag_;
};

}  // namespace Game::Scripts::Views::Elements
