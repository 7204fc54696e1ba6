#pragma once

#include "engine/base/Color.h"

namespace engine::ui {

/// The interface toolkit draws with the engine's one colour type, so tweens and materials share it.
using Color = engine::Color;

}  // namespace engine::ui
