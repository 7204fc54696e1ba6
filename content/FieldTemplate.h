#pragma once

#include <memory>

namespace engine {
class Template;
struct AnimatorController;
}  // namespace engine

namespace Game::Zintar::Content {

struct FieldData;
struct GoalData;

/// The template of a field checked by CheckField: its root carries the field component and the field's id, and
/// holds the ground, the goal, the three shooters (bodies come with their team records), the goalkeeper playing
/// keeperController, the kick-off stage, the shooting stages (the last a final stage), the celebration stage, the
/// obstacle mount, the confetti and the bots' aim points. Stage cameras are plain objects, on while their stage shows;
/// the kick-off camera starts on.
std::shared_ptr<const engine::Template> MakeFieldTemplate(
    const FieldData& field, const GoalData& goal, std::shared_ptr<const engine::AnimatorController> keeperController);

}  // namespace Game::Zintar::Content
