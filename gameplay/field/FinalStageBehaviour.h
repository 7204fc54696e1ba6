#pragma once

#include "gameplay/field/ShootingStageBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {

/// The last shooting stage of every field: the first goal here wins the match.
class FinalStageBehaviour final : public ShootingStageBehaviour {};

}  // namespace Game::Zintar::Scripts::Behaviours
