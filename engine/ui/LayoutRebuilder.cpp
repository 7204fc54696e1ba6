#include "engine/ui/LayoutRebuilder.h"

#include <cstring>
#include <memory>

#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {

// The root keeps its pass, so the tree is read only after the hierarchy changed. A layout started from inside a
// run of the same root gets a pass of its own.
bool LayoutRebuilder::Run(RectTransform& root, bool onlyWhereChanged) {
  std::unique_ptr<LayoutPass>& kept = root.pass_;
  if (kept == nullptr) kept = std::make_unique<LayoutPass>();
  if (kept->Running()) {
    LayoutPass nested;
    nested.Prepare(root);
    nested.Run();
    return false;
  }
  LayoutPass& pass = *kept;
  pass.Prepare(root);
  if (onlyWhereChanged) return pass.Update();
  pass.Run();
  return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Run(root, false); }

bool LayoutRebuilder::UpdateLayout(RectTransform& root) { return Run(root, true); }

bool LayoutRebuilder::Inputs::Same(const Inputs& other) const {
  return !underWay && !other.underWay && changes == other.changes && moves == other.moves &&
         std::memcmp(&screen, &other.screen, sizeof(Vector2)) == 0;
}

LayoutRebuilder::Inputs LayoutRebuilder::CurrentInputs() {
  return Inputs{RectTransform::changes_, Transform::WatchedChanges(), UiScreen::Size(), LayoutPass::AnyRunning()};
}

}  // namespace engine::ui
