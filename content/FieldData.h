#pragma once

#include <string>
#include <vector>

#include "content/ContentJson.h"

namespace Game::Zintar::Content {

/// The goal every field shares, fixed by the keeper's rules: centred on x = 0, its mouth from the ground line up to
/// the crossbar. Metres.
struct GoalData {
  /// Depth of the goal line (the goal plane).
  float LineZ = 60.0f;
  /// Height of the ground line.
  float GroundY = -16.3f;
  /// Half the mouth's width: the inner faces of the posts stand at ±HalfWidth.
  float HalfWidth = 18.0f;
  /// Height of the crossbar's underside, the top of the mouth.
  float BarY = -2.4f;
  /// Thickness of the posts and the bar.
  float PostThickness = 1.0f;
  /// How far the net reaches behind the goal line.
  float Depth = 6.0f;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("lineZ", &GoalData::LineZ),
                      Field("groundY", &GoalData::GroundY),
                      Field("halfWidth", &GoalData::HalfWidth),
                      Field("barY", &GoalData::BarY),
                      Field("postThickness", &GoalData::PostThickness),
                      Field("depth", &GoalData::Depth)};
  }
};

/// One shooter's placement in a stage: its spot and its ball's spot.
struct PlacementData {
  PoseData Spot;
  Vec3 Ball;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("spot", &PlacementData::Spot),
                      engine::json::Field("ball", &PlacementData::Ball)};
  }
};

/// One shooting stage: its camera, its shot limit and a placement per shooter in shooter order.
struct StageData {
  std::string Name;
  /// The race's last stage, where the first goal wins.
  bool Final = false;
  /// Lowest control-point height above the ball, metres.
  float MinElevation = 0.0f;
  PoseData Camera;
  std::vector<PlacementData> Placements;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("name", &StageData::Name), Field("final", &StageData::Final),
                      Field("minElevation", &StageData::MinElevation), Field("camera", &StageData::Camera),
                      Field("placements", &StageData::Placements)};
  }
};

/// Where one walker of the kick-off starts and where it walks to.
struct KickOffMoveData {
  PoseData Initial;
  PoseData Prepared;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("initial", &KickOffMoveData::Initial),
                      engine::json::Field("prepared", &KickOffMoveData::Prepared)};
  }
};

/// The kick-off: the walks of the two bots, the human and the keeper, the human's ball and the opening camera.
struct KickOffData {
  /// Seconds of every walk.
  float PreparationTime = 1.5f;
  KickOffMoveData LeftBot;
  KickOffMoveData Player;
  KickOffMoveData RightBot;
  KickOffMoveData GoalKeeper;
  Vec3 PlayerBall;
  PoseData Camera;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("preparationTime", &KickOffData::PreparationTime),
                      Field("leftBot", &KickOffData::LeftBot),
                      Field("player", &KickOffData::Player),
                      Field("rightBot", &KickOffData::RightBot),
                      Field("goalKeeper", &KickOffData::GoalKeeper),
                      Field("playerBall", &KickOffData::PlayerBall),
                      Field("camera", &KickOffData::Camera)};
  }
};

/// A shooter of the field, in placement order.
struct ShooterData {
  std::string Name;
  /// The colour of its ball's trail.
  Rgba Trail;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("name", &ShooterData::Name),
                      engine::json::Field("trail", &ShooterData::Trail)};
  }
};

/// A snap target inside the goal.
struct TargetData {
  Vec3 Position;
  /// Radius, metres.
  float Range = 3.0f;
  float Weight = 1.0f;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("position", &TargetData::Position),
                      engine::json::Field("range", &TargetData::Range),
                      engine::json::Field("weight", &TargetData::Weight)};
  }
};

/// The bots' aim points: inside the goal (the first on the goal plane), on the posts and bar, and wide or over.
struct BotTargetsData {
  std::vector<Vec3> InGoal;
  std::vector<Vec3> Post;
  std::vector<Vec3> Out;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("inGoal", &BotTargetsData::InGoal), Field("post", &BotTargetsData::Post),
                      Field("out", &BotTargetsData::Out)};
  }
};

/// The stage after the winning goal.
struct CelebrationData {
  PoseData Camera;
  std::vector<Vec3> Confetti;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("camera", &CelebrationData::Camera),
                      engine::json::Field("confetti", &CelebrationData::Confetti)};
  }
};

/// One field as authored: its stable id, its shooters (the human at PlayerPlacementIndex, the bots in order around
/// it), the kick-off, the stages in race order, the celebration, the obstacle mount, the confetti of the human's
/// goals and the aim points. World coordinates: the field stands at the origin.
struct FieldData {
  /// Stable id, the same in every run; the field history compares it.
  std::string Id;
  std::string Name;
  Rgba Sky;
  Rgba Grass;
  std::vector<ShooterData> Shooters;
  int PlayerPlacementIndex = 1;
  KickOffData KickOff;
  std::vector<StageData> Stages;
  CelebrationData Celebration;
  Vec3 ObstacleRoot;
  std::vector<Vec3> Confetti;
  std::vector<TargetData> GoalTargets;
  BotTargetsData BotTargets;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &FieldData::Id),
                      Field("name", &FieldData::Name),
                      Field("sky", &FieldData::Sky),
                      Field("grass", &FieldData::Grass),
                      Field("shooters", &FieldData::Shooters),
                      Field("playerPlacementIndex", &FieldData::PlayerPlacementIndex),
                      Field("kickOff", &FieldData::KickOff),
                      Field("stages", &FieldData::Stages),
                      Field("celebration", &FieldData::Celebration),
                      Field("obstacleRoot", &FieldData::ObstacleRoot),
                      Field("confetti", &FieldData::Confetti),
                      Field("goalTargets", &FieldData::GoalTargets),
                      Field("botTargets", &FieldData::BotTargets)};
  }
};

/// Shooters on every field: the human and two bots.
inline constexpr int kFieldShooterCount = 3;
/// A placement closer than this to its shooter's place in the next stage would arrive there at once, metres.
inline constexpr float kMinimumStageStep = 0.1f;

/// What is wrong with a field, one sentence each; empty when it can be played: no id, not three shooters, a human
/// index outside them, no stages, a last stage that is not a final stage (or a final stage before the last), a stage
/// without a placement per shooter, a placement within 0.1 m of its shooter's place in the next stage, a non-positive
/// kick-off time, an empty target list, the first in-goal aim point off the goal plane, or an in-goal point or snap
/// target outside the goal mouth.
std::vector<std::string> CheckField(const FieldData& field, const GoalData& goal);

}  // namespace Game::Zintar::Content
