/*
 * Compares a table of strings in reading order with the drawing order that ToVisualOrder must
 * produce.
 */
#include "engine/localization/RightToLeftText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RightToLeftTextTest, CharactersComeLastToFirstWhileLeftToRightRunsMarksAndBracketsStayReadable) {
  struct Case {
    const char* what;
    const char* logical;
    const char* visual;
  };
  // In the number case the words swap places and their letters reverse, yet "1.5" and "12" keep
  // their digit order; "12", read last, is drawn first.
  const Case cases[] = {
      {"letters", "שלום", "םולש"},
      {"words and a final mark", "שלום עולם!", "!םלוע םולש"},
      {"a number keeps its digits", "שלב 1.5 מתוך 12", "12 ךותמ 1.5 בלש"},
      {"a Latin phrase keeps its words", "דרגו Rate now עכשיו", "וישכע Rate now וגרד"},
      {"brackets mirror", "(שלום) [א]", "[א] (םולש)"},
      {"Arabic marks stay after their letter", "قيّم", "ميّق"},
      {"a stray byte moves whole", "א\xFF" "ב", "ב\xFF" "א"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::RightToLeftText::ToVisualOrder(c.logical), std::string(c.visual));
  }
}

}  // namespace
