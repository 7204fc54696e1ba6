#include "engine/ui/LayoutPass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {
namespace {

// Markers between the instance ids of a tree's shape; ids are positive.
constexpr int kNodeBegins = -1;
constexpr int kNodeEnds = -2;
constexpr int kElementsBegin = -3;

// The providers whose every change reaches RectTransform::LayoutInputChanged.
constexpr uint32_t kWatchedProviders =
    ComponentKinds::kText | ComponentKinds::kImage | ComponentKinds::kLayoutElement | ComponentKinds::kLayoutGroup;

int IdOf(const Object* object) { return object != nullptr ? object->GetInstanceId() : 0; }

}  // namespace

// What a read of the tree depends on: the root's subtree, and the objects above it (their canvases, and the
// parent's rectangle). Changes elsewhere in the scene leave it as it was.
uint64_t LayoutPass::TreeVersion(const RectTransform& root) {
  const GameObject& object = root.GetGameObject();
  uint64_t version = object.SubtreeVersion();
  for (const GameObject* above = object.Parent(); above != nullptr; above = above->Parent())
    version = std::max(version, above->OwnVersion());
  return version;
}

void LayoutPass::Prepare(RectTransform& root) {
  const uint64_t version = TreeVersion(root);
  if (read_ && hierarchyVersion_ == version) return;
  previousShape_.swap(shape_);
  Read(root);
  if (shape_ != previousShape_) ran_ = false;
  settled_ = false;
  hierarchyVersion_ = version;
  read_ = true;
}

void LayoutPass::Read(RectTransform& root) {
  nodes_.clear();
  elements_.clear();
  providers_.clear();
  shape_.clear();
  unwatched_ = false;
  const GameObject& object = root.GetGameObject();
  bool underCanvas = false;
  for (const GameObject* above = object.Parent(); above != nullptr && !underCanvas; above = above->Parent()) {
    const Canvas* canvas = ComponentKinds::Find<Canvas>(*above);
    underCanvas = canvas != nullptr && canvas->Enabled();
  }
  const RectTransform* parentRect = root.ParentRect();
  shape_.push_back(IdOf(parentRect));
  Add(object, parentRect, -1, underCanvas);
  if (nodes_.empty() || nodes_.front().rootCanvas == nullptr) unwatched_ = true;
}

void LayoutPass::Add(const GameObject& object, const RectTransform* parentRect, int parent, bool underCanvas) {
  if (!object.ActiveInHierarchy()) return;
  Node node;
  node.parentRect = parentRect;
  node.firstProvider = providers_.size();
  node.firstElement = elements_.size();
  const size_t shapeStart = shape_.size();
  shape_.push_back(kNodeBegins);
  const Canvas* canvas = nullptr;
  bool othersProvide = false;
  for (const auto& owned : ComponentKinds::Candidates(object)) {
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
    if ((kinds & ComponentKinds::kLayoutProvider) != 0) {
      providers_.push_back(ComponentKinds::AsLayoutProvider(*component));
      shape_.push_back(component->GetInstanceId());
      if ((kinds & kWatchedProviders) == 0) othersProvide = true;
    }
  }
  if (node.rect == nullptr) {
    providers_.resize(node.firstProvider);
    elements_.resize(node.firstElement);
    shape_.resize(shapeStart);
    return;
  }
  node.providerCount = providers_.size() - node.firstProvider;
  node.elementCount = elements_.size() - node.firstElement;
  if (canvas != nullptr && !underCanvas) node.rootCanvas = canvas;
  shape_.push_back(kElementsBegin);
  for (const LayoutElement* element : std::span(elements_).subspan(node.firstElement, node.elementCount))
    shape_.push_back(element->GetInstanceId());
  shape_.push_back(IdOf(node.rect));
  shape_.push_back(IdOf(node.rootCanvas));
  shape_.push_back(IdOf(node.group));
  shape_.push_back(IdOf(node.fitter));
  if (othersProvide) unwatched_ = true;
  const int index = static_cast<int>(nodes_.size());
  node.partTop = static_cast<size_t>(index);
  bool inGroup = false;
  if (parent >= 0) {
    const Node& parentNode = nodes_[static_cast<size_t>(parent)];
    inGroup = parentNode.group != nullptr;
    if (inGroup) node.partTop = parentNode.partTop;
  }
  node.sizesRead = inGroup || node.fitter != nullptr || othersProvide;
  node.rect->GetTransform().Watch();
  nodes_.push_back(node);
  if (parent >= 0) {
    int* link = &nodes_[static_cast<size_t>(parent)].firstChild;
    while (*link >= 0) link = &nodes_[static_cast<size_t>(*link)].nextSibling;
    *link = index;
  }
  RectTransform* rect = node.rect;
  for (const GameObject* child : object.Children()) Add(*child, rect, index, underCanvas || canvas != nullptr);
  nodes_[static_cast<size_t>(index)].end = nodes_.size();
  shape_.push_back(kNodeEnds);
}

void LayoutPass::Run() {
  ranAt_ = RectTransform::changes_;
  RunPart(0, nodes_.size());
  ran_ = true;
  settled_ = false;
}

// A node's rectangle is stamped by every change of what its layout reads or writes, the pass's own writes
// included, so a node not stamped since the last run began, in a run that changed nothing of it, would be left
// as it is by a run now. Only the Transforms are not stamped when others move them; their places are compared.
bool LayoutPass::Changed(const Node& node) const {
  if (node.rect->changedAt_ > ranAt_) return true;
  return node.rootCanvas != nullptr ? !node.rect->IsPlacedAsRootCanvas(*node.rootCanvas)
                                    : !node.rect->KeepsPlacedPosition();
}

// A part reads nothing of the rest of the tree but its top's parent rectangle, and nothing outside it reads the
// part but the rectangles below it, so laying out a changed part with everything below it gives what a run of the
// whole tree would, as long as the parts above it are settled.
bool LayoutPass::Update() {
  const uint64_t begun = RectTransform::changes_;
  if (!ran_ || unwatched_) {
    Run();
    NoteSettled(begun);
    return StillSettled();
  }
  changedParts_.clear();
  const bool stillSettled = StillSettled();
  if (!stillSettled) {
    for (const Node& node : nodes_)
      if (Changed(node)) changedParts_.push_back(node.partTop);
    std::sort(changedParts_.begin(), changedParts_.end());
  }
#ifdef NDEBUG
  if (stillSettled) return true;
  size_t laidOutTo = 0;
  for (const size_t top : changedParts_) {
    if (top < laidOutTo) continue;  // below a part just laid out
    RunPart(top, nodes_[top].end);
    laidOutTo = nodes_[top].end;
  }
  ranAt_ = begun;
  NoteSettled(begun);
  return StillSettled();
#else
  Run();
  size_t laidOutTo = 0;
  for (size_t i = 0, next = 0; i < nodes_.size(); ++i) {
    for (; next < changedParts_.size() && changedParts_[next] <= i; ++next)
      laidOutTo = std::max(laidOutTo, nodes_[changedParts_[next]].end);
    if (i >= laidOutTo && nodes_[i].rect->changedAt_ > begun) {
      Log::Error("The layout of '" + nodes_[i].rect->GetGameObject().Name() +
                 "' was taken as settled, but laying it out changed it: a change the layout reads went unmarked.");
      std::abort();
    }
  }
  NoteSettled(begun);
  return StillSettled();
#endif
}

// A watched tree's only root canvas is its root. With nothing stamped since the tree settled, the canvas's
// settings and every rectangle are as they were then; with no watched Transform changed, every Transform of the
// tree stands where it stood.
bool LayoutPass::StillSettled() const {
  if (!settled_ || RectTransform::changes_ != settledAt_ || Transform::WatchedChanges() != settledMoves_) return false;
  const Node& root = nodes_.front();
  if (root.rootCanvas->GetRenderMode() == Canvas::RenderMode::ScreenSpace) {
    const Vector2 screen = UiScreen::Size();
    if (root.rect->GetGameObject().Parent() != nullptr || std::memcmp(&screen, &settledScreen_, sizeof(Vector2)) != 0)
      return false;
  }
  return true;
}

// An update that wrote nothing leaves every rectangle placed where its Transform stands; the layout stamps every
// rectangle whose Transform it writes.
void LayoutPass::NoteSettled(uint64_t begun) {
  settled_ = !unwatched_ && RectTransform::changes_ == begun;
  if (!settled_) return;
  settledAt_ = begun;
  settledMoves_ = Transform::WatchedChanges();
  settledScreen_ = UiScreen::Size();
}

void LayoutPass::RunPart(size_t begin, size_t end) {
  running_ = true;
  ++runsUnderWay_;
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    Measure(axis, begin, end);
    Apply(axis, begin, end);
  }
  --runsUnderWay_;
  running_ = false;
}

LayoutSizes LayoutPass::Asked(const Node& node, Axis axis) const {
  return LayoutUtility::Combine(std::span(providers_).subspan(node.firstProvider, node.providerCount), axis);
}

// Read at every run: switching it is no change of the hierarchy.
bool LayoutPass::IgnoresLayout(const Node& node) const {
  for (const LayoutElement* element : std::span(elements_).subspan(node.firstElement, node.elementCount))
    if (element->IgnoreLayout()) return true;
  return false;
}

void LayoutPass::GatherChildren(const Node& node) {
  children_.clear();
  for (int child = node.firstChild; child >= 0; child = nodes_[static_cast<size_t>(child)].nextSibling) {
    const Node& childNode = nodes_[static_cast<size_t>(child)];
    if (!IgnoresLayout(childNode)) children_.push_back(LayoutGroup::Child{childNode.rect, childNode.sizes});
  }
}

// Reverse hierarchy order visits every child before its parent. Sizes nothing reads are not asked for: measuring
// a text is dear, and most labels stand on their own.
void LayoutPass::Measure(Axis axis, size_t begin, size_t end) {
  for (size_t i = end; i-- > begin;) {
    Node& node = nodes_[i];
    if (node.group != nullptr) {
      GatherChildren(node);
      if (node.group->CalculateLayoutInput(axis, children_)) node.rect->MarkChanged();
    }
    if (node.sizesRead) node.sizes = Asked(node, axis);
  }
}

// Hierarchy order visits every parent before its children.
void LayoutPass::Apply(Axis axis, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    Node& node = nodes_[i];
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

}  // namespace engine::ui
