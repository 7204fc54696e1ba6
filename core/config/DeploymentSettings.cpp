/*
 * Loads the installation's settings from config.json, creating the file when there is none.
 * LoadOrCreate separates three cases: a missing file is written from the defaults, one that merely
 * failed to open is left alone, and one with bad content is moved aside before a fresh one is
 * written. Failures to read, parse, move or write are logged, and the caller then gets the
 * built-in settings, so startup goes on.
 */
#include "core/config/DeploymentSettings.h"

#include <optional>
#include <system_error>

#include "engine/base/FileAccess.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace Qelvane::Models {
namespace {

constexpr const char* kFileName = "config.json";

// One member a line, so that the file is easy to fill in by hand.
std::string Written(const DeploymentSettings& settings) {
  // Held in a named object because the loop keeps references into its members.
  const engine::json::Object object = engine::json::ToValue(settings).AsObject();
  std::string text = "{\n";
  for (size_t i = 0; i < object.Members().size(); ++i) {
    const auto& [name, value] = object.Members()[i];
    text += "  " + engine::json::Dump(engine::json::Value(name)) + ": " + engine::json::Dump(value);
    // JSON allows no comma after the last member.
    text += i + 1 < object.Members().size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

void WriteBuiltIn(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
  std::error_code folderError;
  // The folder error is not examined: if the folder could not be made, the write below fails and
  // reports it.
  std::filesystem::create_directories(dataFolder, folderError);
  std::string error;
  if (!engine::ReplaceFileText(file, Written(DeploymentSettings{}), error)) {
    engine::Log::Error("The deployment settings " + file.string() + " cannot be written: " + error +
                       "; the game runs offline.");
    return;
  }
  engine::Log::Info("Wrote " + file.string() +
                    " with the built-in deployment settings; without a backend URL the game runs offline.");
}

}  // namespace

DeploymentSettings DeploymentSettings::LoadOrCreate(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kFileName;
  std::error_code error;
  // Looks at the link itself, so a link whose target is missing counts as present and is not taken
  // for a first start.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    WriteBuiltIn(dataFolder, file);
    return {};
  }
  engine::FileRead read = engine::ReadFileText(file);
  if (!read && !read.refused) {
    // Not proven bad (no permission, an I/O error): the file may be fine on the next start, so it stays.
    engine::Log::Error("The deployment settings " + file.string() + " cannot be read: the file " + read.error +
                       "; they are left as they are and the game runs offline.");
    return {};
  }
  // Worded for a refused file; replaced below when the text was read but did not parse.
  std::string problem = "cannot be read: the file " + read.error;
  if (read) {
    engine::json::FromJsonResult<DeploymentSettings> settings = engine::json::FromJson<DeploymentSettings>(*read.text);
    if (settings) return std::move(*settings.value);
    problem = "are not a JSON object (" + settings.error + ")";
  }
  // Kept beside for whoever wrote it, and replaced, so the next start does not meet it again.
  std::string moveError;
  std::optional<std::filesystem::path> aside = engine::MoveFileAside(file, "unreadable", moveError);
  // Without a successful move nothing is written, because a fresh file would overwrite the only
  // copy of the user's settings.
  if (!aside) {
    engine::Log::Error("The deployment settings " + file.string() + " " + problem + ", and the file " + moveError +
                       "; the built-in settings are used.");
    return {};
  }
  engine::Log::Error("The deployment settings " + file.string() + " " + problem + "; moved them to " +
                     aside->string() + " and the built-in settings are used.");
  // The move has freed the name, so this writes a new file and destroys nothing.
  WriteBuiltIn(dataFolder, file);
  return {};
}

}  // namespace Qelvane::Models
