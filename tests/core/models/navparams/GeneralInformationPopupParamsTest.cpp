/*
 * Builds information popups with different numbers of buttons and reads their public fields back.
 * The Buttons helper makes buttons whose actions report their own name, so a test can prove both
 * the order and the wiring of each one. The accepted range is zero to three buttons, and a longer
 * list makes the constructor throw.
 */
#include "core/models/navparams/GeneralInformationPopupParams.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::Scripts::Models::CustomizableButtonParams;
using Game::Scripts::Models::NavParams::GeneralInformationPopupParams;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;

std::string Name(int index) {
  std::string name = "Button";
  name += std::to_string(index);
  return name;
}

// Each action copies its name but holds only a pointer to clicks, so that vector must outlive the
// buttons. With a null pointer, pressing a button records nothing.
std::vector<CustomizableButtonParams> Buttons(int count, std::vector<std::string>* clicks = nullptr) {
  std::vector<CustomizableButtonParams> buttons;
  for (int i = 0; i < count; ++i) {
    const std::string name = Name(i);
    buttons.emplace_back(name, engine::Color{0.1f * static_cast<float>(i), 0.5f, 0.2f, 1.0f},
                         [clicks, name] { if (clicks) clicks->push_back(name); });
  }
  return buttons;
}

TEST(GeneralInformationPopupParamsTest, OpensTheGeneralInfoPopupFromTheBackOfTheQueueWithTheBackground) {
  GeneralInformationPopupParams params("Title", engine::ui::Sprite{"Bell", {64.0f, 64.0f}}, true, Buttons(1));
  EXPECT_EQ(params.ContentType, "GeneralInfoPopup");
  EXPECT_EQ(params.NavigationType, NavigationType::Queue);
  EXPECT_FALSE(params.CustomOpeningAnimation);
  EXPECT_FALSE(params.ForceShow);
  EXPECT_TRUE(params.ShowBackgroundImage);
  EXPECT_EQ(params.Title, "Title");
  ASSERT_TRUE(params.Icon.has_value());
  EXPECT_EQ(params.Icon->name, "Bell");
  EXPECT_TRUE(params.IsClosable);
}

TEST(GeneralInformationPopupParamsTest, KeepsZeroToThreeButtonsInOrder) {
  for (int count = 0; count <= 3; ++count) {
    std::vector<std::string> clicks;
    GeneralInformationPopupParams params("", std::nullopt, false, Buttons(count, &clicks));
    // The size is asserted first because the last loop indexes Buttons up to count and would read
    // past the end of a shorter list.
    ASSERT_EQ(params.Buttons.size(), static_cast<size_t>(count));
    for (const CustomizableButtonParams& button : params.Buttons) button.Action();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back(Name(i));
    EXPECT_EQ(clicks, expected) << count << " buttons";
    for (int i = 0; i < count; ++i) EXPECT_EQ(params.Buttons[static_cast<size_t>(i)].Text, expected[i]);
  }
}

TEST(GeneralInformationPopupParamsTest, RefusesFourOrMoreButtons) {
  // Four is the first refused count, and seven shows that the limit is not a check for exactly
  // four.
  EXPECT_THROW(GeneralInformationPopupParams("Title", std::nullopt, true, Buttons(4)), std::out_of_range);
  EXPECT_THROW(GeneralInformationPopupParams("Title", std::nullopt, true, Buttons(7)), std::out_of_range);
}

}  // namespace
