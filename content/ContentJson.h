#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/Record.h"

namespace Game::Zintar::Content {

/// A point, size or set of Euler angles in a content file: [x, y, z] (metres or degrees).
struct Vec3 {
  engine::Vector3 value{0.0f};
};
/// The point as [x, y, z].
engine::json::Value ToJsonValue(const Vec3& vector);
/// Reads [x, y, z]; false for anything else.
bool FromJsonValue(const engine::json::Value& json, Vec3& out);

/// A colour in a content file: [r, g, b] or [r, g, b, a], channels 0..1; opaque when alpha is left out.
struct Rgba {
  engine::Color value{1.0f, 1.0f, 1.0f, 1.0f};
};
/// The colour as [r, g, b, a].
engine::json::Value ToJsonValue(const Rgba& colour);
/// Reads [r, g, b] or [r, g, b, a]; false for anything else.
bool FromJsonValue(const engine::json::Value& json, Rgba& out);

/// A spot in a content file: a position and the Euler angles of its facing.
struct PoseData {
  Vec3 Position;
  Vec3 Rotation;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("position", &PoseData::Position),
                      engine::json::Field("rotation", &PoseData::Rotation)};
  }
};

/// The text of a file of the content folder; none, with an error naming the file, when it cannot be read.
std::optional<std::string> ReadContentText(const std::filesystem::path& relativePath);

/// A record read from a JSON file of the content folder; none, with an error naming the file, when the file is
/// missing or is not a JSON object.
template <engine::json::JsonRecord T>
std::optional<T> ReadContentRecord(const std::filesystem::path& relativePath) {
  std::optional<std::string> text = ReadContentText(relativePath);
  if (!text) return std::nullopt;
  engine::json::FromJsonResult<T> record = engine::json::FromJson<T>(*text);
  if (!record) engine::Log::Error("The content file " + relativePath.string() + " does not read: " + record.error);
  return std::move(record.value);
}

}  // namespace Game::Zintar::Content
