/*
 * Animates waiting dots with an endless coroutine that OnEnable starts and OnDisable stops by its
 * key. One full cycle is four steps of 0.5 s, so 2 s.
 */
#include "ui/elements/LoadingDotBehaviour.h"

#include <optional>

#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

constexpr float kStepSeconds = 0.5f;

}  // namespace

void LoadingDotBehaviour::OnEnable() {
  // Clears whatever an interrupted cycle left behind, since the routine waits one step before it
  // first writes.
  Show("");
  engine::Routine dots = Dots();
  // The key must be generated before the routine is moved into StartCoroutine on the next line.
  dotCoroutineKey_ = CoroutineController::GenerateKey(dots);
  CoroutineController::StartCoroutine(GetHandle(), std::move(dots), std::nullopt, false);
}

void LoadingDotBehaviour::OnDisable() {
  if (CoroutineController::IsCoroutineRunning(dotCoroutineKey_)) CoroutineController::StopCoroutine(dotCoroutineKey_);
}

engine::Routine LoadingDotBehaviour::Dots() {
  while (true) {
    co_yield engine::WaitForSeconds(kStepSeconds);
    Show(".");
    co_yield engine::WaitForSeconds(kStepSeconds);
    Show("..");
    co_yield engine::WaitForSeconds(kStepSeconds);
    Show("...");
    co_yield engine::WaitForSeconds(kStepSeconds);
    Show("");
  }
}

void LoadingDotBehaviour::Show(const char* dots) {
  if (engine::ui::Text* text = DotText.Get()) text->SetText(dots);
}

}  // namespace Game::Scripts::Views::Elements
