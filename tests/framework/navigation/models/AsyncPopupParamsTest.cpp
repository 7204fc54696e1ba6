/*
 * Checks which values a request for a popup with prepared content ends up with, whether it is
 * built from explicit arguments or wrapped around a plain popup request.
 */
#include "framework/navigation/models/AsyncPopupParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace {

using Qelvane::Plugins::QelNavigation::Models::AsyncPopupParams;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

TEST(AsyncPopupParamsTest, AnEmptyOverlayTypeKeepsTheLoadingOverlay) {
  AsyncPopupParams unnamed("LeaderboardPopup", 5, true, "");
  EXPECT_EQ(unnamed.LoadingOverlayContentType, "LoadingOverlay");
  EXPECT_TRUE(unnamed.ShowBackgroundImage);
  AsyncPopupParams named("LeaderboardPopup", 5, false, "WaitOverlay", NavigationType::Stack, nullptr, true);
  EXPECT_EQ(named.LoadingOverlayContentType, "WaitOverlay");
  EXPECT_FALSE(named.ShowLoadingOverlay);
  EXPECT_EQ(named.NavigationType, NavigationType::Stack);
  EXPECT_TRUE(named.ForceShow);
}

TEST(AsyncPopupParamsTest, WrappingAPlainRequestKeepsWhereAndHowItOpensButNotItsCloseCallback) {
  PopupParams plain("LeaderboardPopup", NavigationType::Stack, [](engine::GameObject&, std::function<void()>) {},
                    true, false);
  // Setting a callback here gives the final check its meaning: the wrapped request is without one
  // because it was not carried over, not because there was none.
  plain.CloseCallback = [](bool) {};
  AsyncPopupParams wrapped(plain, -1);
  EXPECT_EQ(wrapped.ContentType, "LeaderboardPopup");
  EXPECT_EQ(wrapped.NavigationType, NavigationType::Stack);
  EXPECT_TRUE(wrapped.ForceShow);
  ASSERT_TRUE(wrapped.CustomOpeningAnimation);
  // The plain request passed false for its background, yet the wrapped one has true: this setting
  // is not taken over, unlike the forced opening and the custom animation.
  EXPECT_TRUE(wrapped.ShowBackgroundImage);
  EXPECT_TRUE(wrapped.ShowLoadingOverlay);
  EXPECT_EQ(wrapped.LoadingOverlayContentType, "LoadingOverlay");
  EXPECT_EQ(wrapped.WaitTimeInSeconds, -1);
  EXPECT_FALSE(wrapped.CloseCallback);
}

}  // namespace
