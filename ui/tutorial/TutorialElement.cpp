/*
 * Keeps a step's two progress callbacks and hands them the step itself.
 */
#include "ui/tutorial/TutorialElement.h"

#include <utility>

namespace Game::Scripts::Views::Elements {

void TutorialElement::Initiate(TutorialProgressHandler started, TutorialProgressHandler completed) {
  started_ = std::move(started);
  completed_ = std::move(completed);
  // Comes last because a step may call Started before this returns.
  InitiateTutorial();
}

void TutorialElement::Started() {
  if (started_) started_(*this);
}

void TutorialElement::Completed() {
  if (completed_) completed_(*this);
}

}  // namespace Game::Scripts::Views::Elements
