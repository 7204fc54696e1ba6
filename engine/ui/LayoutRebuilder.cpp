#include "engine/ui/LayoutRebuilder.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

// The pass reads each object's components once into a flat tree, in hierarchy order, and then works
// from it; nothing in a pass adds or removes objects or components, so the pointers hold throughout. The tree
// holds for as long as the hierarchy does not change, so a pass is kept and run again until it does.
class LayoutPass {
 public:
  explicit LayoutPass(RectTransform& root) {
    const GameObject& object = root.GetGameObject();
    bool underCanvas = false;
    for (const GameObject* above = object.Parent(); above != nullptr && !underCanvas; above = above->Parent()) {
      const Canvas* canvas = ComponentKinds::Find<Canvas>(*above);
      underCanvas = canvas != nullptr && canvas->Enabled();
    }
    Add(root.GetGameObject(), root.ParentRect(), -1, underCanvas);
  }

  void Run() {
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
      Measure(axis);
      Apply(axis);
    }
  }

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
    LayoutSizes sizes;
  };

  void Add(const GameObject& object, const RectTransform* parentRect, int parent, bool underCanvas) {
    if (!object.ActiveInHierarchy()) return;
    Node node;
    node.parentRect = parentRect;
    node.firstProvider = providers_.size();
    node.firstElement = elements_.size();
    const Canvas* canvas = nullptr;
    for (const auto& owned : object.Components()) {
      Component* component = owned.get();
      const uint32_t kinds = ComponentKinds::Of(*component);
      if ((kinds & ComponentKinds::kRectTransform) != 0) node.rect = static_cast<RectTransform*>(component);
      if ((kinds & ComponentKinds::kCanvas) != 0 && component->Enabled()) canvas = static_cast<Canvas*>(component);
      if (!component->IsActiveAndEnabled()) continue;
      if ((kinds & ComponentKinds::kLayoutGroup) != 0 && node.group == nullptr)
        node.group = static_cast<LayoutGroup*>(component);
      if ((kinds & ComponentKinds::kContentSizeFitter) != 0 && node.fitter == nullptr)
        node.fitter = static_cast<ContentSizeFitter*>(component);
      if ((kinds & ComponentKinds::kLayoutElement) != 0) elements_.push_back(static_cast<LayoutElement*>(component));
      if ((kinds & ComponentKinds::kLayoutProvider) != 0) providers_.push_back(ComponentKinds::AsLayoutProvider(*component));
    }
    if (node.rect == nullptr) {
      providers_.resize(node.firstProvider);
      elements_.resize(node.firstElement);
      return;
    }
    node.providerCount = providers_.size() - node.firstProvider;
    node.elementCount = elements_.size() - node.firstElement;
    if (canvas != nullptr && !underCanvas) node.rootCanvas = canvas;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (parent >= 0) {
      int* link = &nodes_[static_cast<size_t>(parent)].firstChild;
      while (*link >= 0) link = &nodes_[static_cast<size_t>(*link)].nextSibling;
      *link = index;
    }
    RectTransform* rect = node.rect;
    for (const GameObject* child : object.Children()) Add(*child, rect, index, underCanvas || canvas != nullptr);
  }

  LayoutSizes Asked(const Node& node, Axis axis) const {
    return LayoutUtility::Combine(std::span(providers_).subspan(node.firstProvider, node.providerCount), axis);
  }

  // Read at every run: switching it is no change of the hierarchy.
  bool IgnoresLayout(const Node& node) const {
    for (const LayoutElement* element : std::span(elements_).subspan(node.firstElement, node.elementCount))
      if (element->IgnoreLayout()) return true;
    return false;
  }

  void GatherChildren(const Node& node) {
    children_.clear();
    for (int child = node.firstChild; child >= 0; child = nodes_[static_cast<size_t>(child)].nextSibling) {
      const Node& childNode = nodes_[static_cast<size_t>(child)];
      if (!IgnoresLayout(childNode)) children_.push_back(LayoutGroup::Child{childNode.rect, childNode.sizes});
    }
  }

  // Reverse hierarchy order visits every child before its parent.
  void Measure(Axis axis) {
    for (size_t i = nodes_.size(); i-- > 0;) {
      Node& node = nodes_[i];
      if (node.group != nullptr) {
        GatherChildren(node);
        node.group->CalculateLayoutInput(axis, children_);
      }
      node.sizes = Asked(node, axis);
    }
  }

  // Hierarchy order visits every parent before its children.
  void Apply(Axis axis) {
    for (Node& node : nodes_) {
      node.rect->Place(node.parentRect, node.rootCanvas);
      if (node.fitter != nullptr && node.fitter->Fit(axis) != ContentSizeFitter::FitMode::Unconstrained) {
        const bool minimum = node.fitter->Fit(axis) == ContentSizeFitter::FitMode::MinSize;
        node.rect->DriveSize(axis, minimum ? node.sizes.min : node.sizes.preferred);
        node.rect->Place(node.parentRect, node.rootCanvas);
      }
      if (node.group != nullptr) {
        GatherChildren(node);
        node.group->SetLayout(axis, children_);
      }
    }
  }

  std::vector<Node> nodes_;
  std::vector<const LayoutElement*> elements_;
  std::vector<const ILayoutElement*> providers_;
  std::vector<LayoutGroup::Child> children_;
};

namespace {

/// The passes built since the hierarchy last changed, by their root.
struct KeptPasses {
  uint64_t hierarchyVersion = 0;
  std::unordered_map<const RectTransform*, std::unique_ptr<LayoutPass>> byRoot;
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  static KeptPasses kept;
  const uint64_t version = GameObject::HierarchyVersion();
  if (kept.hierarchyVersion != version) {
    kept.byRoot.clear();
    kept.hierarchyVersion = version;
  }
  // Taken out while it runs, so a layout started from inside this one cannot drop it.
  std::unique_ptr<LayoutPass> pass;
  if (const auto found = kept.byRoot.find(&root); found != kept.byRoot.end()) pass = std::move(found->second);
  if (pass == nullptr) pass = std::make_unique<LayoutPass>(root);
  pass->Run();
  if (GameObject::HierarchyVersion() == version) kept.byRoot[&root] = std::move(pass);
}

}  // namespace engine::ui
