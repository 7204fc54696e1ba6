#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/QelAd.h"
#include "tests/support/AdStage.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ButtonElement.h"

namespace ui_buttons_test {

/// An online run with the ad object and the default rewarded video loaded by the simulated SDK, and a rewarded
/// button (with its stock button and game button) built inactive; every ad request is logged as "format:reason"
/// and, unless the test lets it through, kept from the wrapper: the tests play the wrapper's results themselves.
class RewardedButtonScene {
 public:
  RewardedButtonScene() {
    run.BringUp();
    ads.CreateAdObject();
    ads.Policy().PassRewardedOn = false;
    ads.StepUntilRewardedReady();
    requests = ads.Policy().Requested().Subscribe(
        [this](Qelvane::Plugins::QelAd::AdFormat format, const std::string& reason) {
          // The hub asks for the banner at bring-up; only the buttons' requests matter here.
          if (format == Qelvane::Plugins::QelAd::AdFormat::Banner) return;
          requested.push_back(std::to_string(static_cast<int>(format)) + ":" + reason);
        });
  }

  /// Builds the rewarded button T, inactive.
  template <class T>
  T* Make() {
    object = engine::GameObject::Create("RewardedButton");
    object->SetActive(false);
    stock = object->AddComponent<engine::ui::Button>();
    button = object->AddComponent<Game::Scripts::Views::Elements::ButtonElement>();
    auto* made = object->AddComponent<T>();
    made->RewardedVideoSource = "MultiplyCoins";
    return made;
  }

  std::vector<std::string> requested;
  GateRun run;
  testing_support::AdStage ads{run.sim};
  engine::GameObject* object = nullptr;
  engine::ui::Button* stock = nullptr;
  Game::Scripts::Views::Elements::ButtonElement* button = nullptr;
  engine::Subscription requests;
};

}  // namespace ui_buttons_test
