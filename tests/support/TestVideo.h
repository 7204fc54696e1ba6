#pragma once

#include <filesystem>

#include "engine/render/RgbaImage.h"

namespace testing_support {

/// Small videos the tests make themselves: MPEG-4 Part 2 in an MP4 container, each frame one solid colour.
class TestVideo {
 public:
  /// Writes `frames` frames of width × height pixels (even sizes) at the frame rate to the path, whatever its
  /// extension; false, with the reason logged as an error, when it cannot be written.
  static bool Write(const std::filesystem::path& path, int frames, int width, int height, int framesPerSecond = 10);
  /// The same with fine moving detail over each colour, which costs a decoder what filmed footage does.
  static bool WriteDetailed(const std::filesystem::path& path, int frames, int width, int height,
                            int framesPerSecond);
  /// The colour of frame `index`: neighbouring frames differ in every channel by far more than the codec's error.
  static engine::Rgba8 ColourOf(int index);

 private:
  static bool Encode(const std::filesystem::path& path, int frames, int width, int height, int framesPerSecond,
                     bool detailed);
};

}  // namespace testing_support
