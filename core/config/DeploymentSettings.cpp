#include "core/config/DeploymentSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace Qelvane::Models {
namespace {

constexpr const char* kFileName = "config.json";

// One member a line, so that the file is easy to fill in by hand.
std::string Written(const DeploymentSettings& settings) {
  const engine::json::Object object = engine::json::ToValue(settings).AsObject();
  std::string text = "{\n";
  for (size_t i = 0; i < object.Members().size(); ++i) {
    const auto& [name, value] = object.Members()[i];
    text += "  " + engine::json::Dump(engine::json::Value(name)) + ": " + engine::json::Dump(value);
    text += i + 1 < object.Members().size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

void WriteEmpty(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Written(DeploymentSettings{});
  out.close();
  if (error || !out) {
    engine::Log::Error("The deployment settings " + file.string() + " cannot be written; the game runs offline.");
    return;
  }
  engine::Log::Info("Wrote " + file.string() +
                    " with empty deployment settings; without a backend URL the game runs offline.");
}

}  // namespace

DeploymentSettings DeploymentSettings::LoadOrCreate(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kFileName;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    WriteEmpty(dataFolder, file);
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    engine::Log::Error("The deployment settings " + file.string() + " cannot be read; the game runs offline.");
    return {};
  }
  engine::json::FromJsonResult<DeploymentSettings> read = engine::json::FromJson<DeploymentSettings>(text.str());
  if (!read) {
    engine::Log::Error("The deployment settings " + file.string() + " are not a JSON object (" + read.error +
                       "); they are left as they are and every setting stays empty.");
    return {};
  }
  return std::move(*read.value);
}

}  // namespace Qelvane::Models
