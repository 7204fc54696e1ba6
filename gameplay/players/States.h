#pragma once

namespace Game::Zintar::Scripts::StateMachineBehaviours {

/// The shooter's animator states that StateEvents components report.
enum class States : int {
  Macarena = 0,
  Run = 1,
  JogBack = 2,
  Celebrate = 3,
  SadIdleBegin = 4,
  SadIdlaKick = 5,
  SadIdleLoop = 6,
  TurnAround = 7,
  PenaltyKick = 8,
};

}  // namespace Game::Zintar::Scripts::StateMachineBehaviours
