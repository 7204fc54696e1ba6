#include "engine/ui/LayoutRebuilder.h"

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutPass.h"

namespace engine::ui {

// The root keeps its pass, so the tree is read only after the hierarchy changed. A layout started from inside a
// run of the same root gets a pass of its own.
void LayoutRebuilder::Run(RectTransform& root, bool onlyWhenUnsettled) {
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
  if (!onlyWhenUnsettled || !pass.Settled()) {
    pass.Run();
    return;
  }
#ifndef NDEBUG
  const uint64_t before = RectTransform::changes_;
  pass.Run();
  if (RectTransform::changes_ != before) {
    Log::Error("The layout of '" + root.GetGameObject().Name() +
               "' was taken as unchanged, but laying it out changed it: a change the layout reads went unmarked.");
    std::abort();
  }
#endif
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Run(root, false); }

void LayoutRebuilder::UpdateLayout(RectTransform& root) { Run(root, true); }

}  // namespace engine::ui
