#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameBaseController.h"
#include "engine/base/Event.h"

namespace Game::Scripts::Controllers {

/// The game's hub: the component on the root scene object, derived from the root controller. It keeps
/// the table of wins needed per world.
class GameController : public Qelvane::Controllers::GameBaseController {
 public:
  /// The scene's hub, found on first use and cached; null (with an error line on every call) while the
  /// scene has none. Valid until the end of the frame.
  static GameController* Instance();

  /// Set when the application quits, before the root's quit handling; components that read the configuration
  /// when created skip that work while it is set.
  static inline bool Terminating = false;

  /// The localization's language and code when the loading panel opened.
  std::string InitialSystemLanguage;
  std::string InitialSystemLanguageCode;

  /// Raised when the end-of-match flow went on without the interstitial's own events (its wait timed out, or the
  /// game came back to the foreground while waiting).
  engine::EventView<> GameRecoveredAfterAd() { return gameRecoveredAfterAd_.View(); }
  /// Raised with the amount each time coins are added.
  engine::EventView<float> CoinAdded() { return coinAdded_.View(); }

  /// Reports that the end-of-match flow went on without the interstitial's events: raises GameRecoveredAfterAd.
  void FireAdRecoveryEvent();
  /// Adds the amount's magnitude to the player's coins and raises CoinAdded with it.
  void AddCoin(float amount);

  /// Starts the prepared match: readies and kicks off the scene's current match, then the stage race begins.
  void StartGame();

  /// The wins that complete the given world: those of the last row whose start world is at most world,
  /// the first row's below every row.
  int GetRequiredWinCountForWorld(int world) const;

  /// Replaces the table from "world:wins" pairs separated by commas (blanks ignored). Text that does not
  /// parse as a whole leaves the table as it was, with an error line.
  void InitializeRequiredWinThresholds(std::string_view text);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnQuit() override;

 private:
  /// One row of the required-wins table: from this world on, this many wins complete a world.
  struct WinThreshold {
    int StartWorld = 0;
    int Wins = 0;
  };

  void OnInitialize();

  engine::Event<> gameRecoveredAfterAd_;
  engine::Event<float> coinAdded_;
  std::vector<WinThreshold> requiredWinThresholds_{{0, 4}, {30, 6}, {60, 8}};
};

}  // namespace Game::Scripts::Controllers
