#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace engine {

/// The shared module that decodes videos (it alone links FFmpeg and its many libraries), loaded the first time
/// a video is opened rather than with the program, so a run that plays no video never loads any of it. Once
/// loaded it stays loaded for the process's life: decoders it made may outlive any handle to it.
class VideoModule {
 public:
  /// The module's file name; it lies beside each program that plays videos.
  static constexpr const char* kFileName = "zintar-video.so";

  /// The module beside the running program, loaded on the first call; the same one afterwards.
  static const VideoModule& BesideProgram();

  /// Loads the module at the path; one error line when it cannot be, and then it opens nothing.
  explicit VideoModule(const std::filesystem::path& path);

  bool IsLoaded() const { return open_ != nullptr; }
  /// Opens the video at `path`; null, with the reason in `failure`, when it cannot be played.
  std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& failure) const;

 private:
  OpenVideoDecoderFunction* open_ = nullptr;
};

}  // namespace engine
