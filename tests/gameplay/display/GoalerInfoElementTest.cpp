/*
 * Fills one goalscorer line and reads both of its texts back.
 */
#include "gameplay/display/GoalerInfoElement.h"

#include <string>

#include "engine/ui/Text.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Views::Elements::GoalerInfoElement;

class GoalerInfoElementTest : public DisplayTest {};

TEST_F(GoalerInfoElementTest, TheNameIsShownExactlyAsWrittenAndTheCountInDecimal) {
  GoalerInfoElement* goaler = &Spawn<GoalerInfoElement>(*pieces.GoalerLine);
  // The name mixes rich text tags with a bracketed placeholder, so it would come out changed if
  // either were interpreted on the way to the text.
  const std::string name = "<b>Rex</b> {[Stage]} <color=red>";
  goaler->SetGoalerStatistics(name, 12);
  EXPECT_EQ(goaler->NameText->GetText(), name);
  EXPECT_EQ(goaler->ScoreText->GetText(), "12");
}

}  // namespace
}  // namespace display_test
