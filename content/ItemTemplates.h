#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// A hat: a root with its model as first child, a cap of the colour.
std::shared_ptr<const engine::Template> MakeHatTemplate(const std::string& name, const engine::Color& colour);

/// A full set's special effect: a glow of the colour with looping sparkles.
std::shared_ptr<const engine::Template> MakeSetEffectTemplate(const std::string& name, const engine::Color& colour);

}  // namespace Game::Zintar::Content
