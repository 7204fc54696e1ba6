/*
 * Converts vectors and colours to and from JSON number arrays, and reads text files from the
 * content folder. Both readers share one helper that checks the length and type of an array. They
 * read into local numbers first and assign the result only on success, so a failed read leaves the
 * target unchanged.
 */
#include "content/ContentJson.h"

#include "engine/base/FileAccess.h"
#include "engine/localization/ContentFolder.h"

namespace Game::Zintar::Content {
namespace {

/// The numbers of an array of count numbers (count2 numbers also accepted when given).
bool ReadNumbers(const engine::json::Value& json, size_t count, size_t count2, float* out) {
  // out needs room for the larger of the two counts. On a false return it may be partly written.
  const engine::json::Array* items = json.TryGetArray();
  if (items == nullptr || (items->size() != count && items->size() != count2)) return false;
  for (size_t i = 0; i < items->size(); ++i) {
    std::optional<double> number = (*items)[i].TryGetDouble();
    if (!number) return false;
    out[i] = static_cast<float>(*number);
  }
  return true;
}

}  // namespace

engine::json::Value ToJsonValue(const Vec3& vector) {
  return engine::json::Array{engine::json::EncodeValue(vector.value.x), engine::json::EncodeValue(vector.value.y),
                             engine::json::EncodeValue(vector.value.z)};
}

bool FromJsonValue(const engine::json::Value& json, Vec3& out) {
  float numbers[3];
  if (!ReadNumbers(json, 3, 3, numbers)) return false;
  out.value = engine::Vector3(numbers[0], numbers[1], numbers[2]);
  return true;
}

engine::json::Value ToJsonValue(const Rgba& colour) {
  return engine::json::Array{engine::json::EncodeValue(colour.value.r), engine::json::EncodeValue(colour.value.g),
                             engine::json::EncodeValue(colour.value.b), engine::json::EncodeValue(colour.value.a)};
}

bool FromJsonValue(const engine::json::Value& json, Rgba& out) {
  // Alpha starts at 1 because a three-number array leaves it untouched: [1, 0.5, 0] becomes (1,
  // 0.5, 0, 1). Channels are not clamped.
  float numbers[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!ReadNumbers(json, 3, 4, numbers)) return false;
  out.value = engine::Color{numbers[0], numbers[1], numbers[2], numbers[3]};
  return true;
}

std::optional<std::string> ReadContentText(const std::filesystem::path& relativePath) {
  // The path must be relative, as joining an absolute one would discard the content folder.
  const std::filesystem::path file = engine::ContentFolder() / relativePath;
  engine::FileRead read = engine::ReadFileText(file);
  if (!read) engine::Log::Error("The content file " + file.string() + " " + read.error + ".");
  return std::move(read.text);
}

}  // namespace Game::Zintar::Content
