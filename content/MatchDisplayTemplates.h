#pragma once

#include <memory>

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Zintar::Scripts::Behaviours {
class InGameProfileElement;
}

namespace Game::Zintar::Content {

/// The pieces of the in-match display, each a template the in-match panel places under its own rectangle: every
/// piece is centred on its parent and sized in canvas units of a 1080 × 1920 portrait screen.
struct MatchDisplayPieces {
  /// The stage banner: a ZintarStageElement over its hidden text with shadow and outline.
  std::shared_ptr<const engine::Template> StageBanner;
  /// One team's score row: a ScoreElement over kScorePips hidden pips, left to right.
  std::shared_ptr<const engine::Template> ScoreRow;
  /// The praise burst: a GameGreetingTextElement with its spawn area, its hidden text and particle images.
  std::shared_ptr<const engine::Template> Greeting;
  /// The drag-to-shoot hint: a DragToShootElement over its hidden hand.
  std::shared_ptr<const engine::Template> DragToShoot;
  /// The GOAL text with its confetti: a GoalAnimBehaviour, built switched off (the panel switches it on).
  std::shared_ptr<const engine::Template> GoalText;
  /// The time's-up text: a TimeUpAnimBehaviour, built switched off.
  std::shared_ptr<const engine::Template> TimeUpText;
  /// A tutorial's flashing count-down text: a TutorialCountDownBehaviour on its text.
  std::shared_ptr<const engine::Template> TutorialCountDown;
  /// The name-and-flag label over a shooter: an InGameProfileElement on a small world canvas whose row (flag, then
  /// name) sizes itself to the name.
  std::shared_ptr<const engine::Template> ShooterLabel;
  /// A team card for the result screens: a TeamInfoContainerElement over its background, jersey picture, flag, and
  /// name, level and rank texts.
  std::shared_ptr<const engine::Template> TeamCard;
  /// One scorer line of a result card: a GoalerInfoElement over its name and goal texts.
  std::shared_ptr<const engine::Template> GoalerLine;
  /// A result card that pops in when switched on: a ResultElement over its background.
  std::shared_ptr<const engine::Template> ResultCard;
};

/// Pips of a score row: one per shooting stage of the authored fields.
inline constexpr int kScorePips = 5;
/// Score rows of the in-match display: the player, the first bot, the second bot.
inline constexpr int kScoreRows = 3;

/// Builds the name-and-flag label on a new child of the shooter's object, the piece ShooterLabel holds; returns it.
Scripts::Behaviours::InGameProfileElement& AddShooterLabel(engine::GameObject& shooter);

/// Makes the pieces.
MatchDisplayPieces MakeMatchDisplayPieces();

/// Places the in-match display's pieces under root: the three score rows at the top (player, first bot, second
/// bot), the banner below them, the greeting, the hint near the bottom, and the GOAL and time's-up texts, switched
/// off. Laid out for portrait and landscape screens alike.
void PlaceMatchDisplay(engine::GameObject& root, const MatchDisplayPieces& pieces);

}  // namespace Game::Zintar::Content
