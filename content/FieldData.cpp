/*
 * Checks an authored field against the shared goal and collects each problem it finds as a
 * sentence, so one run can report several mistakes. CheckField goes from the field's own data to
 * its stages, comparing each with the one after it, and then to the kick-off and the aim points.
 * The helpers above it test a point against the goal mouth and write numbers and points into the
 * messages. Nothing is changed or kept between calls.
 */
#include "content/FieldData.h"

#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

namespace Game::Zintar::Content {
namespace {

/// How far off the goal plane a point on it may be, metres.
constexpr float kPlaneTolerance = 0.01f;

// The bounds are exclusive: with the default goal x = 17.9 is inside and x = 18, the post's inner
// face, is not. Depth is not looked at, and a NaN coordinate counts as outside because its
// comparisons fail.
bool InsideMouth(const engine::Vector3& point, const GoalData& goal) {
  return std::abs(point.x) < goal.HalfWidth && point.y > goal.GroundY && point.y < goal.BarY;
}

// A stream writes 0.1 as "0.1", where std::to_string would give "0.100000".
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Point(const engine::Vector3& point) {
  std::ostringstream text;
  text << '(' << point.x << ", " << point.y << ", " << point.z << ')';
  return text.str();
}

}  // namespace

std::vector<std::string> CheckField(const FieldData& field, const GoalData& goal) {
  std::vector<std::string> problems;
  if (field.Id.empty()) problems.push_back("it has no id");
  const int shooters = static_cast<int>(field.Shooters.size());
  if (shooters != kFieldShooterCount)
    problems.push_back("it has " + std::to_string(shooters) + " shooters instead of " +
                       std::to_string(kFieldShooterCount));
  if (field.PlayerPlacementIndex < 0 || field.PlayerPlacementIndex >= shooters)
    problems.push_back("its human placement index " + std::to_string(field.PlayerPlacementIndex) + " names no shooter");
  if (field.Stages.empty()) {
    problems.push_back("it has no shooting stages");
  } else if (!field.Stages.back().Final) {
    problems.push_back("its last stage '" + field.Stages.back().Name + "' is not a final stage");
  }
  for (size_t s = 0; s < field.Stages.size(); ++s) {
    const StageData& stage = field.Stages[s];
    if (stage.Final && s + 1 < field.Stages.size())
      problems.push_back("its stage '" + stage.Name + "' is a final stage but not the last");
    // Compared with the shooters the field really has, not with kFieldShooterCount. Four shooters
    // with four placements in each stage give one problem about the count and none here.
    if (static_cast<int>(stage.Placements.size()) != shooters) {
      problems.push_back("its stage '" + stage.Name + "' has " + std::to_string(stage.Placements.size()) +
                         " placements for " + std::to_string(shooters) + " shooters");
      continue;
    }
    // The size test comes first because it guards the access to the next stage. If that stage has
    // another number of placements, the pairs can't be matched.
    if (s + 1 >= field.Stages.size() || field.Stages[s + 1].Placements.size() != stage.Placements.size()) continue;
    const StageData& next = field.Stages[s + 1];
    for (size_t i = 0; i < stage.Placements.size(); ++i) {
      const engine::Vector3 here = stage.Placements[i].Spot.Position.value;
      const engine::Vector3 there = next.Placements[i].Spot.Position.value;
      // A distance of exactly kMinimumStageStep is reported too.
      if (glm::distance(here, there) <= kMinimumStageStep)
        problems.push_back("placement " + std::to_string(i) + " of stage '" + stage.Name + "' is within " +
                           Number(kMinimumStageStep) + " m of its place in stage '" + next.Name + "'");
    }
  }
  // Written as a negated comparison so that NaN is reported as well as zero and negative times.
  if (!(field.KickOff.PreparationTime > 0.0f)) problems.push_back("its kick-off time is not positive");
  const std::pair<const char*, size_t> lists[] = {{"snap targets", field.GoalTargets.size()},
                                                  {"in-goal aim points", field.BotTargets.InGoal.size()},
                                                  {"post aim points", field.BotTargets.Post.size()},
                                                  {"wide aim points", field.BotTargets.Out.size()}};
  for (const auto& [list, count] : lists)
    if (count == 0) problems.push_back(std::string("its list of ") + list + " is empty");
  // The emptiness test guards front(). With the plane at 60, a first point at z = 60.005 passes
  // and one at 60.02 is reported.
  if (!field.BotTargets.InGoal.empty() &&
      std::abs(field.BotTargets.InGoal.front().value.z - goal.LineZ) > kPlaneTolerance)
    problems.push_back("its first in-goal aim point is not on the goal plane z = " + Number(goal.LineZ));
  // Post and wide aim points are only counted above, since they are meant to lie outside the
  // mouth.
  for (const Vec3& point : field.BotTargets.InGoal)
    if (!InsideMouth(point.value, goal))
      problems.push_back("its in-goal aim point " + Point(point.value) + " lies outside the goal mouth");
  // Only the target's centre has to be inside; its Range plays no part.
  for (const TargetData& target : field.GoalTargets)
    if (!InsideMouth(target.Position.value, goal))
      problems.push_back("its snap target " + Point(target.Position.value) + " lies outside the goal mouth");
  return problems;
}

}  // namespace Game::Zintar::Content
