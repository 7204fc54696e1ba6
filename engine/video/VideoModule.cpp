#include "engine/video/VideoModule.h"

#include <dlfcn.h>

#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

const VideoModule& VideoModule::BesideProgram() {
  static const VideoModule module(ProgramFolder() / kFileName);
  return module;
}

VideoModule::VideoModule(const std::filesystem::path& path) {
  // Never closed: FFmpeg keeps state of its own for the process, and decoders may outlive this handle.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library != nullptr) {
    open_ = reinterpret_cast<OpenVideoDecoderFunction*>(dlsym(library, kOpenVideoDecoderSymbol));
    if (open_ != nullptr) return;
  }
  const char* reason = dlerror();
  std::string message = "The video module '" + path.string() + "' could not be loaded (";
  message += reason != nullptr ? reason : "no reason given";
  message += "): no video will play.";
  Log::Error(message);
  // A library without the entry point is some other one.
  if (library != nullptr) dlclose(library);
}

std::unique_ptr<VideoDecoder> VideoModule::Open(const std::string& path, std::string& failure) const {
  if (open_ == nullptr) {
    failure = "the video module is not loaded";
    return nullptr;
  }
  return std::unique_ptr<VideoDecoder>(open_(path.c_str(), failure));
}

}  // namespace engine
