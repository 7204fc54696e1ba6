#pragma once

#include "ui/DynamicCurrencyBehaviour.h"

namespace Game::Scripts::UI {

/// The result screen's coin counter: a dynamic counter with nothing of its own.
class GameOverPanelCurrencyElement final : public DynamicCurrencyBehaviour {};

}  // namespace Game::Scripts::UI
