#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {
namespace {

constexpr float kSmallestScale = 0.0001f;

Canvas* EnabledCanvasAbove(const GameObject& object) {
  for (GameObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
    Canvas* canvas = ComponentKinds::Find<Canvas>(*above);
    if (canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

/// Every canvas alive, in creation order.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

/// The rectangles of the root canvases in creation order, as found at a version of the hierarchy; and whether
/// the last update left every one of them settled, with what the layout read then.
struct RootCanvases {
  uint64_t hierarchyVersion = 0;
  std::vector<RectTransform*> rects;
  bool settled = false;
  LayoutRebuilder::Inputs settledInputs;
};

}  // namespace

Canvas::Canvas() { LiveCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(LiveCanvases(), this); }

bool Canvas::IsRootCanvas() const { return EnabledCanvasAbove(GetGameObject()) == nullptr; }

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Canvas* above = EnabledCanvasAbove(GetGameObject()); above != nullptr;
       above = EnabledCanvasAbove(above->GetGameObject()))
    root = above;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* canvas = this;
  while (!canvas->overrideSorting_) {
    const Canvas* above = EnabledCanvasAbove(canvas->GetGameObject());
    if (above == nullptr) break;
    canvas = above;
  }
  return canvas->sortingOrder_;
}

float Canvas::ScaleFactor() const {
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return scaleFactor_;
  const Vector2 screen = UiScreen::Size();
  const float byWidth = std::log2(screen.x / referenceResolution_.x);
  const float byHeight = std::log2(screen.y / referenceResolution_.y);
  return std::max(kSmallestScale, std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_));
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor >= kSmallestScale)) {
    std::string message = "A canvas scale factor must be positive; ";
    message += std::to_string(factor);
    message += " is raised to 0.0001.";
    Log::Error(message);
    factor = kSmallestScale;
  }
  scaleFactor_ = factor;
  RectTransform::LayoutInputChanged(GetGameObject());
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  referenceResolution_ = glm::max(resolution, Vector2(0.0f));
  RectTransform::LayoutInputChanged(GetGameObject());
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
  RectTransform::LayoutInputChanged(GetGameObject());
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  RectTransform::LayoutInputChanged(GetGameObject());
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

bool Canvas::WorldToInterface(Matrix4& toInterface, float& distance) const {
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return false;
  const Transform& transform = GetTransform();
  const Vector3 anchor = transform.Position();
  const Vector3 seen = camera->WorldToViewportPoint(anchor);
  if (!(seen.z > camera->NearClipPlane())) return false;
  // A metre along the camera's up at the canvas's depth gives the pixels per metre there.
  const Vector3 above = camera->WorldToViewportPoint(anchor + camera->GetTransform().Up());
  const Vector2 screen = UiScreen::Size();
  const float pixelsPerMetre = (above.y - seen.y) * screen.y;
  const Vector3 scale = transform.LossyScale();
  toInterface = glm::translate(Matrix4(1.0f), Vector3(seen.x * screen.x, seen.y * screen.y, 0.0f)) *
                glm::scale(Matrix4(1.0f), Vector3(scale.x * pixelsPerMetre, scale.y * pixelsPerMetre, 1.0f));
  distance = seen.z;
  return true;
}

void Canvas::OnEnable() { RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms(); }

// A root canvas is the first canvas on an active object, enabled, with no enabled canvas above it; root canvases
// head separate subtrees, so the order they are laid out in changes nothing. Which canvases are roots changes
// only with the hierarchy, so they are found again only after it changed. In most frames nothing of any canvas
// changes: once every root was left settled, the canvases are looked at again only when the hierarchy or what the
// layout reads changed. Debug builds update them anyway and stop when that changed something.
void Canvas::ForceUpdateCanvases() {
  if (Engine::TryCurrent() == nullptr) return;
  static RootCanvases roots;
  if (roots.hierarchyVersion != GameObject::HierarchyVersion()) {
    roots.rects.clear();
    for (Canvas* canvas : LiveCanvases()) {
      GameObject& object = canvas->GetGameObject();
      if (!canvas->Enabled() || !object.ActiveInHierarchy()) continue;
      if (ComponentKinds::Find<Canvas>(object) != canvas || EnabledCanvasAbove(object) != nullptr) continue;
      roots.rects.push_back(&RectTransform::Of(object));
    }
    roots.hierarchyVersion = GameObject::HierarchyVersion();
    roots.settled = false;
  }
  const LayoutRebuilder::Inputs inputs = LayoutRebuilder::CurrentInputs();
  const bool stillSettled = roots.settled && inputs.Same(roots.settledInputs);
#ifdef NDEBUG
  if (stillSettled) return;
#endif
  const uint64_t version = roots.hierarchyVersion;
  bool settled = true;
  // By index: a layout pass destroys no canvas, but an update started from inside one may find the roots again.
  for (size_t i = 0; i < roots.rects.size(); ++i) settled = LayoutRebuilder::UpdateLayout(*roots.rects[i]) && settled;
#ifndef NDEBUG
  if (stillSettled && !LayoutRebuilder::CurrentInputs().Same(inputs)) {
    Log::Error("The canvases were taken as settled, but laying them out changed them: a change the layout reads "
               "went unmarked.");
    std::abort();
  }
#endif
  roots.settled = settled && version == GameObject::HierarchyVersion();
  roots.settledInputs = LayoutRebuilder::CurrentInputs();
}

}  // namespace engine::ui
