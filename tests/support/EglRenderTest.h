#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RgbaImage.h"
#include "tests/support/SimulatedEngine.h"

namespace engine {

/// Shows a pixel as (r, g, b, a) in test failures.
inline void PrintTo(const Rgba8& pixel, std::ostream* out) {
  *out << '(' << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ", " << int{pixel.a} << ')';
}

}  // namespace engine

namespace testing_support {

/// The pixel of an image read back at a screen point: x from the left, y up from the bottom, as the interface
/// and cameras count.
engine::Rgba8 ScreenPixel(const engine::RgbaImage& image, int x, int y);
/// Whether each channel lies within the tolerance of the expected one.
bool NearPixel(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance);
/// The colour as a pixel holds it.
engine::Rgba8 ToPixel(engine::Color color);
/// Whether the pixel's hue is the colour's, as lighting keeps it: for a grey or white colour the pixel is
/// nearly grey too, else its hue lies within the tolerance in degrees and it is not itself grey.
bool SameHue(engine::Rgba8 pixel, engine::Color color, float toleranceDegrees);

/// A headless GL device (EGL surfaceless) of the size in pixels; null, with the reason in reason, where the
/// platform or a GL 3.3 core context is unavailable.
std::unique_ptr<engine::GlRenderDevice> OpenHeadlessDevice(int width, int height, std::string& reason);
/// When the running test has failed so far and the picture is not empty, writes it as a PNG under GoogleTest's
/// temp folder, named after the test and the label, and prints where; returns the path, or an empty one when
/// nothing was written.
std::filesystem::path KeepPictureOnFailure(const engine::RgbaImage& image, const std::string& label);

/// The fixture of every *RenderTest: an engine on a virtual clock and a headless GL device (EGL surfaceless)
/// of kWidth × kHeight pixels, which also sizes the Screen and the interface. Where EGL surfaceless is
/// unavailable the test is skipped with the reason.
class EglRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override;

  /// Renders one frame and reads it back, rows from the top.
  engine::RgbaImage DrawFrame();

  SimulatedEngine sim;
  std::unique_ptr<engine::GlRenderDevice> device;
};

}  // namespace testing_support
