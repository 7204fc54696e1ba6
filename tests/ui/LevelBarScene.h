#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/LevelBarElement.h"

// A level bar as a screen holds it, over a hub whose world w needs w wins (worlds 1 to 5) and whose world 6 is
// given 0 wins by a bad table.
namespace level_bar_test {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using Game::Scripts::UI::LevelBarElement;

/// Width of the fill's rectangle, in canvas units.
inline constexpr float kBarWidth = 300.0f;

class LevelBarScene : public ::testing::Test {
 protected:
  LevelBarScene() {
    run.BringUp();
    run.sim.StepSeconds(0.05);
    run.Hub().InitializeRequiredWinThresholds("1:1, 2:2, 3:3, 4:4, 5:5, 6:0");
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    GameObject* barObject = GameObject::Create("LevelBarElement", screen);
    barObject->SetActive(false);
    root = GameObject::Create("LevelBar", barObject);
    root->SetActive(false);
    RectTransform::Of(*root).SetSizeDelta({kBarWidth, 20.0f});
    fill = MakeImage("Fill", root);
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::ui::FillMethod::Horizontal);
    mask = MakeImage("Mask", root);
    rewardIcon = MakeImage("RewardIcon", &fill->GetGameObject());
    rewardIcon->GetGameObject().SetActive(false);
    caption = GameObject::Create("Level", root)->AddComponent<engine::ui::Text>();
    bar = barObject->AddComponent<LevelBarElement>();
    bar->LevelBarFillImage = fill;
    bar->LevelBarFillImageMask = mask;
    bar->RewardIcon = rewardIcon;
    bar->CurrentLevelText = caption;
    bar->LevelBarParentObject = root;
    bar->SliceSpriteObject = std::make_shared<engine::Template>("Slice", [](GameObject& slice) {
      RectTransform::Of(slice).SetSizeDelta({4.0f, 20.0f});
      slice.AddComponent<Image>();
    });
    barObject->SetActive(true);
  }

  Image* MakeImage(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform::Of(*object).SetSizeDelta({kBarWidth, 20.0f});
    return object->AddComponent<Image>();
  }

  /// The x of every divider under the fill that stays past this frame, in order.
  std::vector<float> DividerXs() const {
    std::vector<float> xs;
    for (GameObject* child : fill->GetGameObject().Children())
      if (child->Name() == "Slice" && !child->IsDestroyRequested())
        xs.push_back(RectTransform::Of(*child).AnchoredPosition().x);
    return xs;
  }
  /// Every object under the fill, dividers going away at the end of this frame included.
  size_t FillChildren() const { return fill->GetGameObject().Children().size(); }

  /// Records the bar's static events into events.
  void RecordEvents() {
    tokens.push_back(LevelBarElement::LevelingUp().Subscribe([this] { events.push_back("leveling up"); }));
    tokens.push_back(LevelBarElement::LevelBarAnimationStarted().Subscribe([this] { events.push_back("started"); }));
    tokens.push_back(LevelBarElement::LevelBarAnimationFinished().Subscribe(
        [this](int diff) { events.push_back("finished " + std::to_string(diff)); }));
    tokens.push_back(LevelBarElement::RewardPointReached().Subscribe([this] { events.push_back("reward point"); }));
    tokens.push_back(LevelBarElement::EndArrowSynched().Subscribe([this] { events.push_back("end arrow"); }));
    tokens.push_back(LevelBarElement::BarFilled().Subscribe([this] { events.push_back("bar filled"); }));
  }

  std::vector<std::string> events;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::tween::TweenManager tweens{run.sim.engine};
  std::vector<engine::Subscription> tokens;
  GameObject* root = nullptr;
  Image* fill = nullptr;
  Image* mask = nullptr;
  Image* rewardIcon = nullptr;
  engine::ui::Text* caption = nullptr;
  LevelBarElement* bar = nullptr;
};

}  // namespace level_bar_test
