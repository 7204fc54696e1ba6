/*
 * Checks that a panel request copied through its base class keeps its derived type and values, and
 * that writing to the copy leaves the original alone.
 */
#include "framework/navigation/models/PanelParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelParams;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

/// A panel's own request, as the view-trigger button copies it to come back to that panel.
class ShopPanelParams final : public PanelParams {
 public:
  ShopPanelParams() : PanelParams("ShopPanel", NavigationType::Stack, PanelTransitionType::Crossfade) {}
  // A derived request has to override this with its own type: copying as PanelParams would slice
  // off Tab and make the cast in the test return null.
  std::shared_ptr<PanelParams> CreateShallowCopy() const override { return std::make_shared<ShopPanelParams>(*this); }
  int Tab = 0;
};

TEST(PanelParamsTest, AShallowCopyKeepsTheClassAndTheValuesAndSharesWhatTheyReferTo) {
  testing_support::SimulatedEngine sim;
  auto* image = engine::GameObject::Create("fade")->AddComponent<engine::ui::Image>();
  ShopPanelParams original;
  original.Tab = 2;
  original.TransitionImage = image;
  std::shared_ptr<PanelParams> copy = original.CreateShallowCopy();
  auto* shop = dynamic_cast<ShopPanelParams*>(copy.get());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Tab, 2);
  EXPECT_EQ(shop->ContentType, "ShopPanel");
  EXPECT_EQ(shop->NavigationType, NavigationType::Stack);
  // The image is shared, not cloned: both requests refer to the same component.
  EXPECT_EQ(shop->TransitionImage.Get(), image);
  // Written through the base pointer, so a shared request would show None in the original.
  copy->TransitionType = PanelTransitionType::None;
  EXPECT_EQ(original.TransitionType, PanelTransitionType::Crossfade);
}

}  // namespace
