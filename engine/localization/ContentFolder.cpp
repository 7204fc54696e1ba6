/*
 * Takes the content path fixed at build time, checks it once on the first call and returns it even
 * when the folder is missing, after logging an error.
 */
#include "engine/localization/ContentFolder.h"

#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

std::filesystem::path ContentFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = ZINTAR_CONTENT_DIR;
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
      std::string message = "The content folder ";
      message += path.string();
      message += " does not exist; authored data and terms cannot be read.";
      Log::Error(message);
    }
    return path;
  }();
  return folder;
}

}  // namespace engine
