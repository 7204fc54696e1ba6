#include "engine/ui/LayoutRebuilder.h"

#include <memory>

#include "engine/ui/LayoutPass.h"

namespace engine::ui {

// The root keeps its pass, so the tree is read only after the hierarchy changed. A layout started from inside a
// run of the same root gets a pass of its own.
void LayoutRebuilder::Run(RectTransform& root, bool onlyWhereChanged) {
  std::unique_ptr<LayoutPass>& kept = root.pass_;
  if (kept == nullptr) kept = std::make_unique<LayoutPass>();
  if (kept->Running()) {
    LayoutPass nested;
    nested.Prepare(root);
    nested.Run();
    return;
  }
  LayoutPass& pass = *kept;
  pass.Prepare(root);
  if (onlyWhereChanged)
    pass.Update();
  else
    pass.Run();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Run(root, false); }

void LayoutRebuilder::UpdateLayout(RectTransform& root) { Run(root, true); }

}  // namespace engine::ui
