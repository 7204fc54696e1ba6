#pragma once

#include <string_view>
#include <vector>

#include "core/GameBaseController.h"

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

  std::vector<WinThreshold> requiredWinThresholds_{{0, 4}, {30, 6}, {60, 8}};
};

}  // namespace Game::Scripts::Controllers
