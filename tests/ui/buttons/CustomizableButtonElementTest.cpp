/*
 * Checks a component that sits beside a button and does two separate jobs: it passes added actions
 * to the button component on its object, and it paints a fill and a border image from one colour.
 * The action test goes through three objects, one with the game button, one with a stock button
 * and one with neither. The colour test needs no button, just the two images.
 */
#include "ui/buttons/CustomizableButtonElement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/ButtonTestScene.h"

namespace {

using Game::Scripts::Views::Elements::CustomizableButtonElement;
using ui_buttons_test::ButtonScene;
using ui_buttons_test::Log;

class CustomizableButtonElementTest : public ::testing::Test {
 protected:
  Log log;
  testing_support::LogRecorder recorder;
  ButtonScene scene{log};
};

TEST_F(CustomizableButtonElementTest, ActionsGoToTheGameButtonElseToTheStockButtonAndCanBeTakenBack) {
  scene.AddButton();
  auto* custom = scene.object->AddComponent<CustomizableButtonElement>();
  // The id is what takes the action back later. The action runs after the scene's "custom"
  // listener, which AddButton registered earlier.
  const engine::ui::ListenerId id = custom->AddCustomAction([this] { log.push_back("close popup"); });
  scene.Tap();
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "close popup", "exit"}));
  log.clear();
  custom->ClearCustomAction(id);
  scene.Tap();
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "exit"}));

  engine::GameObject* plain = ui_test::MakeImage("plain", scene.canvas, 600, 100, 300, 120);
  auto* stock = plain->AddComponent<engine::ui::Button>();
  auto* onStock = plain->AddComponent<CustomizableButtonElement>();
  EXPECT_NE(onStock->AddCustomAction([] {}), 0u);
  EXPECT_EQ(stock->OnClick().ListenerCount(), 1u);

  engine::GameObject* bare = ui_test::MakeImage("bare", scene.canvas, 600, 400, 300, 120);
  // Zero is the id returned when there is no button to take the action, along with a logged error;
  // a registered action gets a nonzero id.
  EXPECT_EQ(bare->AddComponent<CustomizableButtonElement>()->AddCustomAction([] {}), 0u);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "bare does not have any Button component on it."));
}

TEST_F(CustomizableButtonElementTest, TheColourPaintsAnOpaqueFillAndADarkerBorderUnlessOverridden) {
  auto* custom = scene.object->AddComponent<CustomizableButtonElement>();
  custom->FillImage = scene.object->GetComponent<engine::ui::Image>();
  custom->BorderImage = scene.container->GetComponent<engine::ui::Image>();
  std::vector<engine::Color> raised;
  engine::Subscription token = custom->ColorSet().Subscribe([&](engine::Color fill, engine::Color border) {
    raised = {fill, border};
  });

  custom->SetColor({1.0f, 0.5f, 0.2f, 0.3f});
  const engine::Color fill{1.0f, 0.5f, 0.2f, 1.0f};
  // Each border channel is 0.7 of the fill's: 1.0 gives 0.7, 0.5 gives 0.35 and 0.2 gives 0.14.
  // Alpha is 1 for both colours, whatever was passed in (here 0.3).
  const engine::Color border{0.7f, 0.35f, 0.14f, 1.0f};
  EXPECT_EQ(custom->Color(), fill);
  // Compared channel by channel with a float tolerance, because the multiplied values need not
  // equal the literals exactly.
  const engine::Color painted = custom->BorderImage->GetColor();
  EXPECT_FLOAT_EQ(painted.r, border.r);
  EXPECT_FLOAT_EQ(painted.g, border.g);
  EXPECT_FLOAT_EQ(painted.b, border.b);
  EXPECT_FLOAT_EQ(painted.a, 1.0f);
  EXPECT_EQ(raised, (std::vector<engine::Color>{fill, painted}));

  custom->OverrideColorHandling = true;
  // With the override on, the blue is not taken over and the stored colour stays the earlier fill.
  custom->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(custom->Color(), fill);
}

}  // namespace
