/*
 * Checks that each helper yields a colour or vector with one component replaced; the components
 * differ, so a write to the wrong one would show.
 */
#include <gtest/gtest.h>

#include "framework/utility/Extensions.h"

namespace {

namespace Extensions = Game::Scripts::Extensions;
using engine::Color;
using engine::Vector3;

TEST(ExtensionsTest, EachReplacesOneFieldAndKeepsTheRest) {
  EXPECT_EQ(Extensions::Alpha(Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(Extensions::Y(Vector3(1.0f, 2.0f, 3.0f), -4.0f), Vector3(1.0f, -4.0f, 3.0f));
  EXPECT_EQ(Extensions::Z(Vector3(1.0f, 2.0f, 3.0f), 9.0f), Vector3(1.0f, 2.0f, 9.0f));
}

}  // namespace
