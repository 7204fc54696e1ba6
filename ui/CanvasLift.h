#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
}

namespace Game::Scripts::UI {

/// Lifts an interface object above the rest of its screen with a canvas of its own sorting, and later puts
/// it back as it was: a canvas the lift added is removed, a canvas the object already had gets its own
/// sorting back. A plain object kept by the element that lifts; one object at a time.
class CanvasLift {
 public:
  /// Gives the object a canvas that sorts on its own at sortingOrder (higher is in front), taking the
  /// object's canvas when it has one. Lifting the same object again changes only the order; another
  /// object first puts the lifted one back.
  void Lift(engine::GameObject& object, int sortingOrder);
  /// Puts the lifted object back (the added canvas goes at the end of the frame); nothing when nothing is
  /// lifted or the object is gone.
  void Drop();
  /// Whether an object is lifted and still there.
  bool IsLifted() const;

 private:
  engine::Ref<engine::ui::Canvas> canvas_;
  bool addedCanvas_ = false;
  bool ownSortingBefore_ = false;
  int sortingOrderBefore_ = 0;
};

}  // namespace Game::Scripts::UI
