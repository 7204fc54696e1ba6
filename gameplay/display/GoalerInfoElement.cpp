/*
 * Fills one scorer line with a name and a goal count, skipping whichever text is not set.
 */
#include "gameplay/display/GoalerInfoElement.h"

#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void GoalerInfoElement::SetGoalerStatistics(const std::string& goalerName, int goalCount) {
  if (engine::ui::Text* name = NameText.Get()) name->SetText(goalerName);
  if (engine::ui::Text* score = ScoreText.Get()) score->SetText(std::to_string(goalCount));
}

}  // namespace Game::Scripts::Views::Elements
