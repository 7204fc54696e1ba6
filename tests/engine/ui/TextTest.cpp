/*
 * Checks the layout a text component computes from its string, font, rectangle and settings: best
 * fit, wrapping, truncation, alignment, preferred sizes, a missing font, localized terms and
 * inline size tags. Tests change the label and ask for Layout() again, expecting the change to
 * show without stepping a frame. Most expected measures are asked of the font itself, so they
 * follow the font's real metrics instead of fixed numbers.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::ui::Font;
using engine::ui::HorizontalWrapMode;
using engine::ui::Rect;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::TextGenerator;
using engine::ui::TextLayout;
using engine::ui::TextSettings;
using engine::ui::Vector2;
using engine::ui::VerticalWrapMode;

class TextTest : public ::testing::Test {
 protected:
  // The rectangle is anchored to one corner of a new canvas, so a later SetSizeDelta sets its
  // width and height outright. Tests that must measure the font first pass 0 for a side and size
  // it afterwards.
  Text* MakeText(const std::string& text, float width, float height) {
    GameObject* canvas = ui_test::MakeCanvas();
    Text* label = ui_test::MakeRect("label", canvas, 0, 0, width, height)->AddComponent<Text>();
    label->SetText(text);
    return label;
  }

  testing_support::SimulatedEngine sim;
};

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFitsTheRectangle) {
  Text* label = MakeText("Collect one million coins today", 200, 60);
  label->SetFontSize(40);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(8);
  label->SetResizeTextMaxSize(40);

  const TextLayout& layout = label->Layout();
  EXPECT_LT(layout.fontSize, 40);
  EXPECT_LE(layout.size.x, 200.0f);
  EXPECT_LE(layout.size.y, 60.0f);
  EXPECT_EQ(label->FontSize(), 40) << "best fit leaves the authored size alone";

  // Shows that the chosen size is the largest, not merely one that fits: the same text is laid out
  // one size up in the same rectangle. Vertical overflow is needed here, because truncation would
  // drop the lines that do not fit and hide the excess height.
  TextSettings larger;
  larger.fontSize = layout.fontSize + 1;
  larger.verticalOverflow = VerticalWrapMode::Overflow;
  const TextLayout overflowing = TextGenerator::Generate(label->GetText(), larger, Rect{0, 0, 200, 60});
  EXPECT_TRUE(overflowing.size.x > 200.0f || overflowing.size.y > 60.0f) << "one size up no longer fits";
}

TEST_F(TextTest, BestFitStaysWithinItsBounds) {
  Text* label = MakeText("OK", 400, 200);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(10);
  label->SetResizeTextMaxSize(36);
  EXPECT_EQ(label->Layout().fontSize, 36) << "a short text grows to the largest size";

  label->SetText("A sentence far too long for a box this small, whatever the size chosen for it");
  // At 40 × 10 not even the minimum size fits, and the minimum still wins over fitting.
  engine::ui::RectTransform::Of(label->GetGameObject()).SetSizeDelta({40, 10});
  EXPECT_EQ(label->Layout().fontSize, 10) << "nothing fits: the smallest size";
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndCutsWordsWiderThanALine) {
  Text* label = MakeText("one two three four", 0, 500);
  const float oneTwo = Font::Get(Font::kRegular).LineWidth("one two", 20);
  // Wide enough for "one two" with one unit to spare, so the break falls before "three". The
  // spaces at the breaks belong to no line.
  engine::ui::RectTransform::Of(label->GetGameObject()).SetSizeDelta({oneTwo + 1.0f, 500});
  label->SetFontSize(20);
  std::vector<std::string> lines;
  for (const auto& line : label->Layout().lines) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "four"}));

  label->SetText("unbreakable");
  engine::ui::RectTransform::Of(label->GetGameObject()).SetSizeDelta({40, 500});
  lines.clear();
  // There is no space to break at, so the word is cut into pieces of at most 40 units. Joining
  // them must give back the word, which shows that no letter is lost and no hyphen added.
  for (const auto& line : label->Layout().lines) {
    lines.push_back(line.text);
    EXPECT_LE(line.width, 40.0f);
  }
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, "unbreakable");

  // With horizontal overflow nothing wraps, so the same 40-unit rectangle now gives a single line.
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(label->Layout().lines.size(), 1u);
}

TEST_F(TextTest, TruncationDropsLinesBelowTheBottom) {
  Text* label = MakeText("first\nsecond\nthird", 300, 0);
  label->SetFontSize(20);
  const float lineHeight = Font::Get(Font::kRegular).LineHeight(20);
  // Room for two and a half lines: the third would be partly visible, and it is dropped whole
  // instead of being clipped.
  engine::ui::RectTransform::Of(label->GetGameObject()).SetSizeDelta({300, lineHeight * 2.5f});
  EXPECT_EQ(label->Layout().lines.size(), 2u);
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(label->Layout().lines.size(), 3u);
}

TEST_F(TextTest, TheNineAlignmentsPlaceTheLineInTheRectangle) {
  struct Case {
    TextAnchor alignment;
    float column;  // 0 left, 0.5 centre, 1 right
    float row;     // 0 top, 0.5 middle, 1 bottom
  };
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
      {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
      {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 1},
  };
  Text* label = MakeText("Hi", 300, 200);
  label->SetFontSize(30);
  const Rect rect = engine::ui::RectTransform::Of(label->GetGameObject()).GetRect();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    label->SetAlignment(c.alignment);
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    // The space left over once the line is placed. The column and row say what share of it lies
    // left of and above the line, so a centred line has half of free.x on its left.
    const Vector2 free = rect.Size() - Vector2(layout.lines[0].width, layout.lineHeight);
    EXPECT_FLOAT_EQ(layout.lines[0].position.x, rect.XMin() + free.x * c.column);
    // A line's position is its left and top edge, with y growing upwards. For the bottom row this
    // gives the lower edge of the rectangle plus one line height.
    EXPECT_FLOAT_EQ(layout.lines[0].position.y, rect.YMax() - free.y * c.row);
  }
}

TEST_F(TextTest, PreferredSizesComeFromTheRealFont) {
  Text* label = MakeText("Play again", 100, 30);
  label->SetFontSize(24);
  Font& font = Font::Get(Font::kRegular);
  // The preferred width is that of the text on one line, whatever the rectangle's width; the
  // preferred height does depend on that width, because it counts the wrapped lines.
  EXPECT_FLOAT_EQ(label->PreferredWidth(), font.LineWidth("Play again", 24));
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 2.0f * font.LineHeight(24)) << "wrapped at the 100-unit width";
  label->SetFont(std::string(Font::kBold));
  EXPECT_FLOAT_EQ(label->PreferredWidth(), Font::Get(Font::kBold).LineWidth("Play again", 24));
}

TEST_F(TextTest, AMissingFontStillLaysOutWithTheEstimate) {
  // Must exist before the font is set, so that it catches the error logged about the missing file.
  testing_support::LogRecorder recorder;
  Text* label = MakeText("abc", 300, 100);
  label->SetFont("Gone.ttf");
  label->SetFontSize(10);
  // Three letters at size 10 come to 18, so the estimate averages 0.6 of the font size per letter.
  EXPECT_FLOAT_EQ(label->PreferredWidth(), 18.0f);
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Gone.ttf"));
}

TEST_F(TextTest, ALocalizedTextOnTheSameObjectShowsItsTermInTheCurrentLanguage) {
  testing_support::TempFolder folder;
  std::ofstream(folder.Path() / "1-en.json") << R"({"language":"English","code":"en","terms":{"A/Wait":"Wait"}})";
  std::ofstream(folder.Path() / "2-fr.json") << R"({"language":"French","code":"fr","terms":{"A/Wait":"Attendez"}})";
  // Made after both files are written, since it is given their folder, and before the label, whose
  // localized text needs a current language as soon as it is added.
  engine::Localization localization(folder.Path(), "en");
  Text* label = MakeText("", 200.0f, 40.0f);
  label->GetGameObject().AddComponent<engine::LocalizedText>("A/Wait");
  EXPECT_EQ(label->GetText(), "Wait");
  // Changing the language must update the label at once; no frame is stepped before the text is
  // read again.
  localization.SetCurrentLanguage("fr");
  EXPECT_EQ(label->GetText(), "Attendez");
}

TEST_F(TextTest, ATaggedRunIsLaidOutAtItsSizeOnALineAsTallAsItIs) {
  Text* label = MakeText("Buy <size=55>25000</size> coins", 800, 200);
  label->SetFontSize(20);
  label->SetSizeTags(true);
  Font& font = Font::Get(Font::kRegular);
  const TextLayout& layout = label->Layout();
  // The 800-unit width holds the whole text, so all three runs share one line.
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& line = layout.lines[0];
  EXPECT_EQ(line.text, "Buy 25000 coins") << "the tags are not drawn";
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[0].text, "Buy ");
  EXPECT_EQ(line.runs[0].fontSize, 20);
  EXPECT_EQ(line.runs[1].text, "25000");
  EXPECT_EQ(line.runs[1].fontSize, 55);
  EXPECT_FLOAT_EQ(line.runs[1].width, font.LineWidth("25000", 55));
  // A run's x is measured from the start of its line: the second run begins where "Buy " at size
  // 20 ends.
  EXPECT_FLOAT_EQ(line.runs[1].x, font.LineWidth("Buy ", 20));
  EXPECT_EQ(line.runs[2].text, " coins");
  EXPECT_EQ(line.runs[2].fontSize, 20);
  // The tallest run sets the height of the line, although the label's own size is 20.
  EXPECT_FLOAT_EQ(line.height, font.LineHeight(55));
  EXPECT_FLOAT_EQ(layout.size.y, font.LineHeight(55));
  EXPECT_FLOAT_EQ(label->PreferredWidth(), line.width);
  EXPECT_FLOAT_EQ(label->PreferredHeight(), font.LineHeight(55));

  // Nested tags take the inner size, and a tagged text still wraps at spaces.
  label->SetText("<size=30>a <size=40>b</size> c</size>");
  ASSERT_EQ(label->Layout().lines.size(), 1u);
  const auto& nested = label->Layout().lines[0].runs;
  ASSERT_EQ(nested.size(), 3u);
  EXPECT_EQ(nested[1].fontSize, 40);
  // Closing the inner tag returns to the outer size, 30, and not to the label's 20.
  EXPECT_EQ(nested[2].fontSize, 30);
  engine::ui::RectTransform::Of(label->GetGameObject()).SetSizeDelta({font.LineWidth("Buy ", 20) + 1.0f, 400});
  label->SetText("Buy <size=55>25000</size> coins");
  ASSERT_EQ(label->Layout().lines.size(), 3u);
  EXPECT_EQ(label->Layout().lines[1].text, "25000");
  // Height is set line by line: the middle line holds only the size 55 run.
  EXPECT_FLOAT_EQ(label->Layout().lines[1].height, font.LineHeight(55));
}

TEST_F(TextTest, SizeTagsThatDoNotReadOrPairUpAndTagsOfATextWithoutThemAreDrawnAsWritten) {
  Text* label = MakeText("", 2000, 200);
  label->SetFontSize(20);
  label->SetText("Buy <size=55>25000</size> coins");
  ASSERT_EQ(label->Layout().lines.size(), 1u);
  EXPECT_EQ(label->Layout().lines[0].text, "Buy <size=55>25000</size> coins") << "tags are off by default";
  // Runs are filled in only where a tag takes effect; otherwise the line's text alone describes
  // it.
  EXPECT_TRUE(label->Layout().lines[0].runs.empty());

  label->SetSizeTags(true);
  // One flaw each: a tag left open, a close without an open, no number, letters, zero, a space
  // after the number, a number too large, no closing bracket, tags in the wrong order, and a plain
  // "<". The text must come out whole each time, with no tag partly removed, and the 2000-unit
  // width keeps it on one line.
  for (const char* written : {"<size=55>25000", "25000</size>", "<size=>1</size>", "<size=abc>1</size>",
                              "<size=0>1</size>", "<size=55 >1</size>", "<size=99999>1</size>", "<size=55",
                              "</size><size=55>1", "a < b"}) {
    label->SetText(written);
    ASSERT_EQ(label->Layout().lines.size(), 1u) << written;
    EXPECT_EQ(label->Layout().lines[0].text, written);
    EXPECT_TRUE(label->Layout().lines[0].runs.empty()) << written;
    EXPECT_EQ(label->Layout().fontSize, 20);
  }
}

}  // namespace
