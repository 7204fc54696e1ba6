#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::ui::Font;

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

TEST(FontTest, AMissingFileIsLoggedOnceAndMeasuredByAFixedWidthEstimate) {
  testing_support::LogRecorder recorder;
  Font& missing = Font::Get("NoSuchFace.ttf");
  Font::Get("NoSuchFace.ttf");
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(recorder.Count(LogType::Error, "NoSuchFace.ttf"), 1);
  EXPECT_FLOAT_EQ(missing.LineWidth("abcd", 10), 24.0f);
  EXPECT_FLOAT_EQ(missing.LineWidth("\xC3\xA9t\xC3\xA9", 10), 18.0f) << "counted in characters, not bytes";
  EXPECT_FLOAT_EQ(missing.LineHeight(10), 12.0f);
}

}  // namespace
