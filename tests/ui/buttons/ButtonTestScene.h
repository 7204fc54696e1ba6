#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"
#include "ui/buttons/ButtonElement.h"

namespace ui_buttons_test {

using Log = std::vector<std::string>;

/// A game button on a screen canvas, with a container child, the event system and tweens, and taps and
/// drags that play through the pointer. The button spans (100, 100)–(400, 220).
struct ButtonScene {
  static constexpr engine::ui::Vector2 kInside{250.0f, 160.0f};
  static constexpr engine::ui::Vector2 kOutside{700.0f, 900.0f};

  explicit ButtonScene(Log& log) : log(log) {
    canvas = ui_test::MakeCanvas();
    object = ui_test::MakeImage("button", canvas, 100, 100, 300, 120);
    container = ui_test::MakeImage("container", object, 0, 0, 300, 120);
  }

  /// Adds the game button (before any companion that looks it up on creation) and logs its events.
  Game::Scripts::Views::Elements::ButtonElement* AddButton() {
    button = object->AddComponent<Game::Scripts::Views::Elements::ButtonElement>();
    button->SetContainer(container);
    using Data = const engine::ui::PointerEventData&;
    tokens.push_back(button->PointerDown().Subscribe([this](Data) { this->log.push_back("down"); }));
    tokens.push_back(button->PointerUp().Subscribe([this](Data) { this->log.push_back("up"); }));
    tokens.push_back(button->PointerEnter().Subscribe([this](Data) { this->log.push_back("enter"); }));
    tokens.push_back(button->PointerExit().Subscribe([this](Data) { this->log.push_back("exit"); }));
    tokens.push_back(button->Clicked().Subscribe([this] { this->log.push_back("clicked"); }));
    button->CustomAction.AddListener([this] { this->log.push_back("custom"); });
    return button;
  }

  void Press(engine::ui::Vector2 at = kInside) {
    events.Input().Press(at);
    sim.StepFrames(1);
  }
  void MoveTo(engine::ui::Vector2 at) {
    events.Input().Move(at);
    sim.StepFrames(1);
  }
  void Release(engine::ui::Vector2 at = kInside) {
    events.Input().Release(at);
    sim.StepFrames(1);
  }
  void Tap() {
    Press();
    Release();
  }

  Log& log;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  engine::tween::TweenManager tweens{sim.engine};
  engine::GameObject* canvas = nullptr;
  engine::GameObject* object = nullptr;
  engine::GameObject* container = nullptr;
  Game::Scripts::Views::Elements::ButtonElement* button = nullptr;
  std::vector<engine::Subscription> tokens;
};

}  // namespace ui_buttons_test
