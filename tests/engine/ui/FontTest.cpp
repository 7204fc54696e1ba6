/*
 * Checks text measuring and drawing with the interface fonts, and the estimate that stands in when
 * a font file can't be read. Fonts are obtained by file name and shared, so a font object and what
 * it has already logged persist from one test to the next. Tests that expect a load error
 * therefore use a file name of their own.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::ui::Font;

// The fixed-width estimate gives 0.6 of the size per character, so four letters at size 20 would
// measure 48 whichever letters they are. Real faces must differ. Doubling the size only roughly
// doubles the width, hence the tolerance of 3.
TEST(FontTest, TheInterfaceFontsAreRealProportionalFaces) {
  Font& regular = Font::Get(Font::kRegular);
  Font& bold = Font::Get(Font::kBold);
  ASSERT_TRUE(regular.IsLoaded());
  ASSERT_TRUE(bold.IsLoaded());
  EXPECT_LT(regular.LineWidth("iiii", 20), regular.LineWidth("WWWW", 20)) << "a fixed-width estimate would tie";
  EXPECT_GT(bold.LineWidth("Score 100", 20), regular.LineWidth("Score 100", 20));
  EXPECT_NEAR(regular.LineWidth("Score 100", 40), 2.0f * regular.LineWidth("Score 100", 20), 3.0f);
  EXPECT_GT(regular.LineHeight(20), 20.0f);
  EXPECT_LT(regular.LineHeight(20), 30.0f);
  EXPECT_EQ(&Font::Get(Font::kRegular), &regular) << "one font object per file";
}

TEST(FontTest, SizesBelowOneAndEmptyTextMeasureNothing) {
  Font& font = Font::Get(Font::kRegular);
  EXPECT_EQ(font.LineWidth("abc", 0), 0.0f);
  EXPECT_EQ(font.LineHeight(-3), 0.0f);
  EXPECT_EQ(font.LineWidth("", 20), 0.0f);
}

TEST(FontTest, AWidthMeasuredAgainIsTheSameAtItsOwnSizeEvenAfterManyOtherTexts) {
  Font& font = Font::Get(Font::kRegular);
  const float small = font.LineWidth("Score 12", 20);
  const float large = font.LineWidth("Score 12", 40);
  EXPECT_GT(large, small) << "a width measured at one size is not the width at another";
  // The results are dropped on purpose: these 5000 texts only try to push out or overwrite
  // whatever the font keeps about the earlier ones.
  for (int i = 0; i < 5000; ++i) font.LineWidth("Player " + std::to_string(i), 20);
  EXPECT_EQ(font.LineWidth("Score 12", 20), small);
  EXPECT_EQ(font.LineWidth("Score 12", 40), large);
  // The view ends after 8 characters, but its buffer goes on with a "3". Measuring up to the
  // terminator would give the width of "Score 123".
  EXPECT_EQ(font.LineWidth(std::string_view("Score 123").substr(0, 8), 20), small) << "the text, not its buffer";
}

TEST(FontTest, ALineIsDrawnAsWideAsItMeasuresWithItsGlyphsCoveringPartOfIt) {
  Font& font = Font::Get(Font::kRegular);
  const engine::ui::TextBitmap line = font.RenderLine("Goal! 3-2", 24);
  EXPECT_EQ(static_cast<float>(line.width), font.LineWidth("Goal! 3-2", 24)) << "drawing and layout agree";
  EXPECT_NEAR(static_cast<float>(line.height), font.LineHeight(24), 1.0f);
  // Coverage holds one byte per pixel, row after row; the loops below index it by row * width + x
  // and depend on this size.
  ASSERT_EQ(line.coverage.size(), static_cast<size_t>(line.width * line.height));
  size_t covered = 0;
  for (uint8_t value : line.coverage) covered += value > 128;
  EXPECT_GT(covered, line.coverage.size() / 10);
  EXPECT_LT(covered, line.coverage.size() / 2);
  int topInk = 0;
  int bottomInk = 0;
  for (int x = 0; x < line.width; ++x) {
    // For a height of 28 these would be rows 7 and 26. The text has no descenders, so a bitmap
    // stored bottom row first would turn the comparison round.
    topInk += line.coverage[static_cast<size_t>(line.height / 4 * line.width + x)] > 128;
    bottomInk += line.coverage[static_cast<size_t>((line.height - 2) * line.width + x)] > 128;
  }
  EXPECT_GT(topInk, bottomInk) << "rows run from the top: capitals reach up there, and nothing hangs below";

  EXPECT_EQ(font.RenderLine("", 24).width, 0);
  EXPECT_EQ(font.RenderLine("abc", 0).width, 0);
  testing_support::LogRecorder recorder;
  EXPECT_EQ(Font::Get("NoSuchFaceToDraw.ttf").RenderLine("abc", 12).width, 0) << "an unread file draws nothing";
}

TEST(FontTest, AMissingFileIsLoggedOnceAndMeasuredByAFixedWidthEstimate) {
  // Must exist before the first Get, since the error is logged then and not repeated by the
  // second.
  testing_support::LogRecorder recorder;
  Font& missing = Font::Get("NoSuchFace.ttf");
  Font::Get("NoSuchFace.ttf");
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(recorder.Count(LogType::Error, "NoSuchFace.ttf"), 1);
  EXPECT_FLOAT_EQ(missing.LineWidth("abcd", 10), 24.0f);
  // The text has 3 characters in 5 UTF-8 bytes: 3 × 0.6 × 10 = 18, where counting bytes would give
  // 30.
  EXPECT_FLOAT_EQ(missing.LineWidth("\xC3\xA9t\xC3\xA9", 10), 18.0f) << "counted in characters, not bytes";
  EXPECT_FLOAT_EQ(missing.LineHeight(10), 12.0f);
}

}  // namespace
