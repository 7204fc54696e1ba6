/*
 * Turns the obstacle records of a JSON file into templates that build the obstacles later. The
 * JsonFields lists tie the file's keys to the members, LoadObstacles drops the records it cannot
 * use, and MakeObstacleTemplate wraps each of the others in a builder. A built obstacle has its
 * body, container and id on the root, the motion on a child, and the box pieces under that child.
 */
#include "content/ObstacleContent.h"

#include <optional>
#include <string>

#include "content/ContentJson.h"
#include "content/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/helpers/UniqueId.h"
#include "gameplay/obstacles/ObstacleBehaviour.h"
#include "gameplay/obstacles/ObstacleContainer.h"
#include "gameplay/obstacles/ObstacleMotionBehaviour.h"

namespace Game::Zintar::Content {
namespace {

using Scripts::Behaviours::ObstacleType;

constexpr engine::Color kObstacleOrange{0.85f, 0.35f, 0.1f, 1.0f};

struct PieceData {
  Vec3 Position;
  Vec3 Size;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("position", &PieceData::Position),
                      engine::json::Field("size", &PieceData::Size)};
  }
};

struct ObstacleData {
  std::string Id;
  std::string Name;
  // A record starts out goal-aligned, with a period of 2 and no spin, until its fields are read.
  ObstacleType Type = ObstacleType::GoalAligned;
  std::vector<PieceData> Pieces;
  Vec3 Swing;
  float Period = 2.0f;
  float Spin = 0.0f;
  /// The pieces' paint; a warning orange when the file gives none.
  std::optional<Rgba> Color;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &ObstacleData::Id),       Field("name", &ObstacleData::Name),
                      Field("type", &ObstacleData::Type),   Field("pieces", &ObstacleData::Pieces),
                      Field("swing", &ObstacleData::Swing), Field("period", &ObstacleData::Period),
                      Field("spin", &ObstacleData::Spin),   Field("color", &ObstacleData::Color)};
  }
};

struct ObstacleFile {
  std::vector<ObstacleData> Obstacles;
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("obstacles", &ObstacleFile::Obstacles)}; }
};

std::shared_ptr<const engine::Template> MakeObstacleTemplate(const ObstacleData& data) {
  // The builder captures its own copy of the record, because the file's data is gone by the time a
  // template is used.
  return std::make_shared<const engine::Template>("Obstacle" + data.Name, [data](engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.isKinematic = true});
    // Made once per built obstacle and shared by its pieces.
    auto material = MakeMaterial("Obstacle" + data.Name, data.Color ? data.Color->value : kObstacleOrange);
    auto* container = root.AddComponent<Scripts::Behaviours::ObstacleContainer>();
    container->MotionType = data.Type;
    // The pieces move on a child, so the obstacle's own pose stays where the field mounts it.
    engine::GameObject* mover = AddSpot(root, "Mover", engine::Vector3(0.0f));
    for (size_t i = 0; i < data.Pieces.size(); ++i) {
      engine::GameObject* piece = AddShape(*mover, "Piece" + std::to_string(i), engine::PrimitiveMesh::Cube,
                                           data.Pieces[i].Position.value, data.Pieces[i].Size.value, material);
      // The colliders are listed in the order of the file, matching the names Piece0, Piece1 and
      // so on.
      container->Obstacles.push_back(piece->AddComponent<engine::BoxCollider>());
      piece->AddComponent<Scripts::Behaviours::ObstacleBehaviour>();
    }
    auto* motion = mover->AddComponent<Scripts::Behaviours::ObstacleMotionBehaviour>();
    motion->SwingAmplitude = data.Swing.value;
    motion->SwingPeriod = data.Period;
    motion->SpinSpeed = data.Spin;
    // The same id is returned beside the template, so a built obstacle can be matched to the entry
    // it came from.
    root.AddComponent<Scripts::Behaviours::UniqueId>(data.Id);
  });
}

}  // namespace

std::optional<std::vector<::Game::Scripts::Controllers::IdentifiedTemplate>> LoadObstacles(
    const std::filesystem::path& relativePath) {
  std::optional<ObstacleFile> file = ReadContentRecord<ObstacleFile>(relativePath);
  // An unreadable file gives no list at all, while a file whose records are all refused gives an
  // empty one.
  if (!file) return std::nullopt;
  std::vector<::Game::Scripts::Controllers::IdentifiedTemplate> obstacles;
  for (const ObstacleData& data : file->Obstacles) {
    // One bad record does not stop the rest: of three records where the second has no pieces, the
    // first and third are returned, in file order.
    if (data.Id.empty() || data.Pieces.empty()) {
      engine::Log::Error("The obstacle '" + data.Name + "' of " + relativePath.string() +
                         " is refused: it needs an id and at least one piece.");
      continue;
    }
    obstacles.push_back({data.Id, MakeObstacleTemplate(data)});
  }
  return obstacles;
}

}  // namespace Game::Zintar::Content
