#pragma once

#include <memory>

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Scripts::UI {
class DynamicCurrencyBehaviour;
}

namespace Game::Zintar::Content {

/// The coin counter of the main menu and the shops: a coin icon and the balance, counting to each new balance
/// (also when the screen comes back) and lifted above the screen while it counts.
std::shared_ptr<const engine::Template> MakeCoinCounterTemplate();

/// The result screen's coin counter: as the coin counter, counting only when the screen asks.
std::shared_ptr<const engine::Template> MakeResultCoinCounterTemplate();

/// A counter of an amount earned in a match (coins or league points) that the result screen drives.
std::shared_ptr<const engine::Template> MakeEarnedAmountTemplate();

/// A coin counter made from the template, on its glass plate at the top left of the screen's root.
Scripts::UI::DynamicCurrencyBehaviour* PlaceCoinCounter(engine::GameObject& root,
                                                        const std::shared_ptr<const engine::Template>& counter);

}  // namespace Game::Zintar::Content
