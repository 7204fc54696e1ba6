#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Game::Scripts::Views::Elements {

/// A result card that pops in whenever it is switched on: from nothing to full size after a short real-time pause.
class ResultElement final : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::tween::Tween popTween_;
};

}  // namespace Game::Scripts::Views::Elements
