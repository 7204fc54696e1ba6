/*
 * Builds the remove-ads button as two objects: a container that carries the behaviour and a child
 * that takes the tap, so the listener has to pass the tap back up to the behaviour.
 */
#include "content/NoAdsButtonContent.h"

#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/GameNoAdsBehaviour.h"

namespace Game::Zintar::Content {

namespace parts = ScreenParts;
using ::Game::Scripts::Views::Elements::GameNoAdsBehaviour;

engine::GameObject& PlaceNoAdsButton(engine::GameObject& parent, engine::ui::Vector2 anchor,
                                     engine::ui::Vector2 position) {
  engine::GameObject& container = parts::Pinned(parent, "NoAdsButtonContainer", anchor, position, {180.0f, 84.0f});
  // The button decides whether it shows once the stats it follows are there, when the container first opens.
  container.SetActive(false);
  auto* noAds = container.AddComponent<GameNoAdsBehaviour>();
  auto& button = parts::CaptionButton(parts::Cover(container, "NoAdsButton"), {0.86f, 0.24f, 0.3f, 1.0f},
                                      "MainMenu/NoAds", 34);
  button.CustomAction.AddPersistentListener(noAds, "OnClick", [ref = engine::Ref<GameNoAdsBehaviour>(noAds)] {
    if (GameNoAdsBehaviour* behaviour = ref.Get()) behaviour->OnClick();
  });
  // Comes after the listener is added, so the behaviour first wakes with its button complete.
  container.SetActive(true);
  // Callers get the outer container, not the button.
  return container;
}

}  // namespace Game::Zintar::Content
