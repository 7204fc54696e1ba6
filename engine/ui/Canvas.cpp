#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {
namespace {

constexpr float kSmallestScale = 0.0001f;

Canvas* EnabledCanvasAbove(const GameObject& object) {
  for (GameObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
    Canvas* canvas = above->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

void RebuildRootCanvasesUnder(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas != nullptr && canvas->Enabled()) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(object));
    return;
  }
  const std::vector<GameObject*> children = object.Children();
  for (GameObject* child : children) RebuildRootCanvasesUnder(*child);
}

}  // namespace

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
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  referenceResolution_ = glm::max(resolution, Vector2(0.0f));
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
  if (IsActiveAndEnabled()) RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms();
}

void Canvas::OnEnable() { RectTransform::Of(GetGameObject()).ForceUpdateRectTransforms(); }

void Canvas::ForceUpdateCanvases() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  const std::vector<GameObject*> roots = engine->GetScene().RootObjects();
  for (GameObject* root : roots) RebuildRootCanvasesUnder(*root);
}

}  // namespace engine::ui
