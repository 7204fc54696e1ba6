#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ContentSizeFitter;
class LayoutElement;

/// The layout of one tree of rectangles (see LayoutRebuilder), kept by the root's RectTransform. It reads each
/// object's components once into a flat tree, in hierarchy order, and works from it; nothing in a run adds or
/// removes objects or components, so the pointers hold throughout. The tree is read again after the hierarchy
/// changed below the root or at an object above it. Every Transform read is watched (Transform::Watch), so that a
/// move made by others is seen without looking at each one.
class LayoutPass {
 public:
  /// Reads the tree below the root when the hierarchy changed there or above it since it was last read. A tree
  /// read again the same (same objects, components and order) keeps what the last run knew.
  void Prepare(RectTransform& root);
  /// Lays out the tree: for the width, then the height.
  void Run();
  /// Lays out only the parts of the tree in which a run now would change something, with the result of Run.
  /// Debug builds run it all and stop when that changed a part taken as settled. Returns whether the tree is left
  /// settled: a next update finds nothing to do as long as nothing it reads changes (see StillSettled).
  bool Update();
  /// Whether a run of this pass is under way (a layout started from inside one).
  bool Running() const { return running_; }
  /// Whether a run of any pass is under way.
  static bool AnyRunning() { return runsUnderWay_ > 0; }

 private:
  struct Node {
    RectTransform* rect = nullptr;
    const RectTransform* parentRect = nullptr;
    const Canvas* rootCanvas = nullptr;
    LayoutGroup* group = nullptr;
    const ContentSizeFitter* fitter = nullptr;
    size_t firstElement = 0;
    size_t elementCount = 0;
    size_t firstProvider = 0;
    size_t providerCount = 0;
    int firstChild = -1;
    int nextSibling = -1;
    /// One past the last node below this one.
    size_t end = 0;
    /// The top of the part of the tree laid out with this node: the nearest node at or above it whose parent
    /// has no layout group. Nothing above that top reads anything of the part; it reads only its parent's
    /// rectangle.
    size_t partTop = 0;
    /// Whether anything reads the sizes the node asks for: its parent's layout group, its own size fitter, or a
    /// provider of its own that may want to be asked (not one of the toolkit's).
    bool sizesRead = false;
    LayoutSizes sizes;
  };

  /// The latest hierarchy version of anything a read of the tree below the root depends on.
  static uint64_t TreeVersion(const RectTransform& root);
  void Read(RectTransform& root);
  void Add(const GameObject& object, const RectTransform* parentRect, int parent, bool underCanvas);
  LayoutSizes Asked(const Node& node, Axis axis) const;
  bool IgnoresLayout(const Node& node) const;
  void GatherChildren(const Node& node);
  /// Whether the node's last layout may no longer hold: something it reads changed since the last run began
  /// (that run's own writes included), or its Transform was moved.
  bool Changed(const Node& node) const;
  /// Whether the tree is still as settled as the last update left it: nothing was stamped anywhere since, no
  /// watched Transform changed and the screen kept its size.
  bool StillSettled() const;
  /// After an update that began at the given count of changes: whether it left the tree settled, and if so
  /// what it was settled at.
  void NoteSettled(uint64_t begun);
  /// Lays out the nodes from begin to end, a node and everything below it.
  void RunPart(size_t begin, size_t end);
  void Measure(Axis axis, size_t begin, size_t end);
  void Apply(Axis axis, size_t begin, size_t end);

  std::vector<Node> nodes_;
  std::vector<const LayoutElement*> elements_;
  std::vector<const ILayoutElement*> providers_;
  std::vector<LayoutGroup::Child> children_;
  /// The tops of the parts an update lays out.
  std::vector<size_t> changedParts_;
  /// What was read, as instance ids and markers, to tell a tree read again the same; and the one read before.
  std::vector<int> shape_;
  std::vector<int> previousShape_;
  /// The hierarchy version of the tree as last read (see TreeVersion).
  uint64_t hierarchyVersion_ = 0;
  bool read_ = false;
  /// A provider the pass cannot watch for changes (not one of the toolkit's own), or a root that is no canvas.
  bool unwatched_ = false;
  bool ran_ = false;
  /// The count of layout changes when the last run began.
  uint64_t ranAt_ = 0;
  bool running_ = false;
  static inline int runsUnderWay_ = 0;
  /// Whether the last update changed nothing, and the counts of layout changes and of changes of watched
  /// Transforms when it ended.
  bool settled_ = false;
  uint64_t settledAt_ = 0;
  uint64_t settledMoves_ = 0;
  /// For a root screen canvas, what its place follows besides its own settings and Transform: the screen size
  /// as the tree was last settled.
  Vector2 settledScreen_{0.0f, 0.0f};
};

}  // namespace engine::ui
