/*
 * Builds the loading overlay's parameters with animation off and on, showing that the flag is
 * passed through while content type, close button and background stay fixed.
 */
#include "core/models/navparams/LoadingOverlayParams.h"

#include <gtest/gtest.h>

namespace {

using Game::Scripts::Models::NavParams::LoadingOverlayParams;

TEST(LoadingOverlayParamsTest, OpensTheLoadingOverlayWithItsCloseButtonBackgroundAndTheGivenAnimation) {
  for (bool animated : {false, true}) {
    LoadingOverlayParams params(animated);
    EXPECT_EQ(params.ContentType, "LoadingOverlay");
    EXPECT_FALSE(params.IgnoreCloseButton);
    EXPECT_TRUE(params.ShowBackgroundImage);
    EXPECT_EQ(params.AnimationEnabled, animated);
  }
}

}  // namespace
