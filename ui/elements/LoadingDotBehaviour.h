#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

/// Three dots that grow after a waiting text: "", ".", "..", "..." and again, one step every 0.5 s of game
/// time while enabled. The dot routine is registered under its generated key, so of two dot texts enabled at
/// once only the first animates, and disabling either stops it.
class LoadingDotBehaviour : public engine::Component {
 public:
  /// The text the dots are written to.
  engine::Ref<engine::ui::Text> DotText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Dots();
  void Show(const char* dots);

  std::string dotCoroutineKey_;
};

}  // namespace Game::Scripts::Views::Elements
