/*
 * Checks that a fitted rectangle takes the minimum or preferred size of its content, alone and
 * together with a column layout. Text sizes are compared with measurements from the same loaded
 * font, so no pixel widths are written down here. Layout runs either with a stepped frame or
 * through an immediate rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::ContentSizeFitter;
using engine::ui::Font;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::Vector2;
using FitMode = engine::ui::ContentSizeFitter::FitMode;

class ContentSizeFitterTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
  // Takes the engine of sim and so has to be declared after it.
  engine::ui::EventSystem events{sim.engine};
};

TEST_F(ContentSizeFitterTest, ATextBoxTakesTheSizeOfItsTextInTheRealFontEachFrame) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* label = ui_test::MakeRect("label", canvas, 0, 0, 10, 10);
  Text* text = label->AddComponent<Text>();
  text->SetFontSize(32);
  text->SetText("1,250 coins");
  ContentSizeFitter* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  fitter->SetVerticalFit(FitMode::PreferredSize);
  sim.StepFrames(1);

  Font& font = Font::Get(Font::kRegular);
  // Without a loaded font the measurements below would say nothing about real text, so the test
  // stops here.
  ASSERT_TRUE(font.IsLoaded());
  EXPECT_EQ(RectTransform::Of(*label).GetRect().Size(),
            Vector2(font.LineWidth("1,250 coins", 32), font.LineHeight(32)));

  // The fitter is not touched again: a changed text alone has to widen the box by the next frame.
  text->SetText("1,250,000 coins");
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(*label).GetRect().width, font.LineWidth("1,250,000 coins", 32));
}

TEST_F(ContentSizeFitterTest, OnlyTheFittedAxisChangesAndMinSizeFitsTheMinimum) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* box = ui_test::MakeRect("box", canvas, 0, 0, 10, 10);
  engine::ui::LayoutElement* element = box->AddComponent<engine::ui::LayoutElement>();
  element->SetMinHeight(40);
  element->SetPreferredHeight(90);
  element->SetPreferredWidth(200);
  ContentSizeFitter* fitter = box->AddComponent<ContentSizeFitter>();
  // Only the height is fitted, and to the minimum. The box becomes 40 high and not the preferred
  // 90, and its width stays 10 although the element prefers 200.
  fitter->SetVerticalFit(FitMode::MinSize);
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*box));
  EXPECT_EQ(RectTransform::Of(*box).GetRect().Size(), Vector2(10, 40));
}

TEST_F(ContentSizeFitterTest, AFittedColumnOfWrappedTextsGrowsWithTheTextsHeightsAtTheColumnsWidth) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* column = ui_test::MakeRect("column", canvas, 0, 0, 150, 10);
  auto* group = column->AddComponent<engine::ui::VerticalLayoutGroup>();
  group->SetSpacing(4);
  // Children must keep the height of their own text; stretched children would break the line
  // heights expected below.
  group->SetChildForceExpandHeight(false);
  column->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  // The texts start out 10 wide. The first is too long for one line at the column's width of 150,
  // while the second fits.
  for (const char* words : {"Win three matches in a row", "Score"}) {
    Text* text = ui_test::MakeRect(words, column, 0, 0, 10, 10)->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetText(words);
  }
  // One frame has to settle it all: the column hands its width down, the texts wrap and report
  // their heights, and the column then fits their sum.
  sim.StepFrames(1);

  const float line = Font::Get(Font::kRegular).LineHeight(24);
  const auto& children = column->Children();
  EXPECT_FLOAT_EQ(RectTransform::Of(*children[0]).GetRect().width, 150.0f);
  const float firstHeight = RectTransform::Of(*children[0]).GetRect().height;
  // At least two lines are asked for, not an exact number, since where the words break depends on
  // the font.
  EXPECT_GE(firstHeight, 2.0f * line) << "wrapped at the width the column gave it in the same pass";
  EXPECT_FLOAT_EQ(RectTransform::Of(*children[1]).GetRect().height, line);
  // The column holds both heights and one gap of 4 between them, with nothing added at the ends.
  EXPECT_FLOAT_EQ(RectTransform::Of(*column).GetRect().height, firstHeight + 4 + line);
}

}  // namespace
