/*
 * Checks how canvas groups on a chain of parents combine for an object below them, and that a
 * group's alpha stays in range. The static queries walk up from the button, which has no group of
 * its own.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::CanvasGroup;

class CanvasGroupTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(CanvasGroupTest, AlphasMultiplyAndInteractionNeedsEveryGroupUpToOneIgnoringItsParents) {
  GameObject* screen = GameObject::Create("screen");
  CanvasGroup* outer = screen->AddComponent<CanvasGroup>();
  GameObject* panel = GameObject::Create("panel", screen);
  CanvasGroup* inner = panel->AddComponent<CanvasGroup>();
  GameObject* button = GameObject::Create("button", panel);

  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  // The alphas multiply: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*button), 0.2f);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*button));

  outer->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*button));
  // The inner group still counts but ends the walk, so the blocking outer group and its alpha of
  // 0.5 drop out.
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*button));
  EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*button), 0.4f);

  // The inner group looks at its parents again, so only the outer group being off can give these
  // results.
  inner->SetIgnoreParentGroups(false);
  outer->SetEnabled(false);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*button)) << "a disabled group has no say";
  EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*button), 0.4f);
}

TEST_F(CanvasGroupTest, AlphaIsKeptWithinZeroAndOne) {
  CanvasGroup* group = GameObject::Create("group")->AddComponent<CanvasGroup>();
  group->SetAlpha(1.5f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  group->SetAlpha(-0.5f);
  EXPECT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
