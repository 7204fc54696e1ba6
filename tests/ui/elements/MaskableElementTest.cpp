/*
 * Checks that one call on the element switches the objects of all its mask images off and on
 * again.
 */
#include "ui/elements/MaskableElement.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Views::Elements::MaskableElement;

TEST(MaskableElementTest, ShowsAndHidesEveryMaskImage) {
  testing_support::SimulatedEngine sim;
  engine::GameObject* canvas = ui_test::MakeCanvas();
  auto* element = canvas->AddComponent<MaskableElement>();
  std::vector<engine::GameObject*> masks;
  for (const char* name : {"a", "b"}) {
    auto* image = ui_test::MakeImage(name, canvas, 0, 0, 10, 10)->GetComponent<engine::ui::Image>();
    // Each image is paired with a mask on an object of its own. The objects are collected because
    // the checks read their active state, not the enabled state of the image component.
    engine::GameObject* mask = ui_test::MakeImage(std::string(name) + "Mask", canvas, 0, 0, 10, 10);
    element->ImageMasks.push_back({image, mask->GetComponent<engine::ui::Image>()});
    masks.push_back(mask);
  }
  element->Enable(false);
  for (const engine::GameObject* mask : masks) EXPECT_FALSE(mask->ActiveSelf());
  element->Enable(true);
  for (const engine::GameObject* mask : masks) EXPECT_TRUE(mask->ActiveSelf());
}

}  // namespace
