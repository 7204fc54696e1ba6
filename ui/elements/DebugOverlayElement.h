#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Views::Elements {

/// A debug overlay's flag; set when created.
class DebugOverlayElement : public engine::Component {
 public:
  /// Whether the overlay is not allowed; true from creation on.
  bool NotAllowed() const { return notAllowed_; }

 protected:
  void OnCreate() override;

 private:
  bool notAllowed_ = false;
};

}  // namespace Game::Scripts::Views::Elements
