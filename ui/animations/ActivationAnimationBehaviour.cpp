/*
 * Turns the open flag into the subclass's opening or closing animation and hands the end action
 * over.
 */
#include "ui/animations/ActivationAnimationBehaviour.h"

#include <utility>

namespace Game::Scripts::Behaviours {

void ActivationAnimationBehaviour::Animate(bool open, EndCallback endCallback) {
  if (open) {
    OnActivate(std::move(endCallback));
  } else {
    OnDeactivate(std::move(endCallback));
  }
}

}  // namespace Game::Scripts::Behaviours
