/*
 * Opens a headless GL device for render tests and supplies the pixel helpers they judge pictures
 * with. The fixture's SetUp either gets a device or skips the test, so test bodies can use it
 * without a null check. Colours are compared channel by channel or by hue alone, and a failed test
 * can leave its picture on disk.
 */
#include "tests/support/EglRenderTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "tests/support/LogRecorder.h"

namespace testing_support {

namespace {

/// Hue in degrees (0 to 360) and saturation (0 to 1) of a colour given in 0-to-1 channels.
std::pair<float, float> HueAndSaturation(float r, float g, float b) {
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  const float chroma = high - low;
  // Black and pure greys have no hue; returning here also avoids dividing by zero below.
  if (high <= 0.0f || chroma <= 0.0f) return {0.0f, 0.0f};
  float hue = 0.0f;
  if (high == r) {
    // Adding 6 keeps the result from going negative when blue exceeds green: (1, 0, 0.5) gives
    // -0.5 + 6 = 5.5, which is 330 degrees.
    hue = std::fmod((g - b) / chroma + 6.0f, 6.0f);
  } else if (high == g) {
    hue = (b - r) / chroma + 2.0f;
  } else {
    hue = (r - g) / chroma + 4.0f;
  }
  return {hue * 60.0f, chroma / high};
}

}  // namespace

std::unique_ptr<engine::GlRenderDevice> OpenHeadlessDevice(int width, int height, std::string& reason) {
  reason = "no reason given";
  // The recorder has to exist before the open call to catch the errors logged during it; the last
  // one becomes the reason.
  LogRecorder log;
  std::unique_ptr<engine::GlRenderDevice> device = engine::GlRenderDevice::OpenHeadless(width, height);
  const auto errors = log.Messages(engine::LogType::Error);
  if (!errors.empty()) reason = errors.back();
  return device;
}

void EglRenderTest::SetUp() {
  std::string reason;
  device = OpenHeadlessDevice(kWidth, kHeight, reason);
  if (device == nullptr) GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so drawing is not tested: "
                                      << reason;
}

engine::RgbaImage EglRenderTest::DrawFrame() {
  device->Render();
  return device->ReadPixels();
}

engine::Rgba8 ScreenPixel(const engine::RgbaImage& image, int x, int y) {
  // Image rows count from the top, so in a picture 240 high y = 0 reads row 239.
  return image.At(x, image.height - 1 - y);
}

bool NearPixel(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

engine::Rgba8 ToPixel(engine::Color color) {
  auto channel = [](float value) {
    // Clamped before scaling so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(255.0f * std::fmin(std::fmax(value, 0.0f), 1.0f)));
  };
  return engine::Rgba8{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

bool SameHue(engine::Rgba8 pixel, engine::Color color, float toleranceDegrees) {
  // Below this saturation a hue means little: such a colour reads as grey.
  constexpr float kGrey = 0.15f;
  const auto [pixelHue, pixelSaturation] = HueAndSaturation(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f);
  const auto [colorHue, colorSaturation] = HueAndSaturation(color.r, color.g, color.b);
  // A grey colour allows pixel saturation up to 0.3, leaving room for a slight tint.
  if (colorSaturation < kGrey) return pixelSaturation < 2.0f * kGrey;
  if (pixelSaturation < kGrey / 2.0f) return false;
  const float apart = std::fabs(pixelHue - colorHue);
  // Hues lie on a circle: 350 and 10 degrees are 340 apart one way but 20 the other, and the
  // shorter way counts.
  return std::min(apart, 360.0f - apart) <= toleranceDegrees;
}

std::filesystem::path KeepPictureOnFailure(const engine::RgbaImage& image, const std::string& label) {
  if (!::testing::Test::HasFailure() || image.Empty()) return {};
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "picture";
  name += "-" + label + ".png";
  // Parameterised tests have slashes in their names, which would otherwise be taken as folders.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  if (!image.SavePng(path)) return {};
  std::cerr << "The picture drawn is at " << path.string() << '\n';
  return path;
}

}  // namespace testing_support
