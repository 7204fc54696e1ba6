#include "tests/support/EglRenderTest.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/LogRecorder.h"

namespace testing_support {

void EglRenderTest::SetUp() {
  std::string reason = "no reason given";
  {
    LogRecorder log;
    device = engine::GlRenderDevice::OpenHeadless(kWidth, kHeight);
    const auto errors = log.Messages(engine::LogType::Error);
    if (!errors.empty()) reason = errors.back();
  }
  if (device == nullptr) GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so drawing is not tested: "
                                      << reason;
}

engine::RgbaImage EglRenderTest::DrawFrame() {
  device->Render();
  return device->ReadPixels();
}

engine::Rgba8 ScreenPixel(const engine::RgbaImage& image, int x, int y) {
  return image.At(x, image.height - 1 - y);
}

bool NearPixel(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

engine::Rgba8 ToPixel(engine::Color color) {
  auto channel = [](float value) {
    return static_cast<uint8_t>(std::lround(255.0f * std::fmin(std::fmax(value, 0.0f), 1.0f)));
  };
  return engine::Rgba8{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace testing_support
