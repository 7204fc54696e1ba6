/*
 * Turns anchors, pivot, anchored position and size delta into a size and the Transform's local x
 * and y. Setters store through Write, which advances the shared change count when the bits differ,
 * and then place this rectangle, along with those below it where they depend on the value. Place
 * reads the parent's computed size, so parents have to be placed before children. It also compares
 * the Transform with lastWritten_ to find moves made by others. Drive and DriveSize store values
 * without placing.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiScreen.h"

namespace engine::ui {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* existing = ComponentKinds::Find<RectTransform>(object)) return *existing;
  return *object.AddComponent<RectTransform>();
}

RectTransform::RectTransform() = default;

// Defined here, where LayoutPass is a complete type, because the unique_ptr member has to delete
// it.
RectTransform::~RectTransform() = default;

void RectTransform::LayoutInputChanged(const GameObject& object) {
  if (RectTransform* rect = ComponentKinds::Find<RectTransform>(object)) rect->MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Write(anchorMin_, anchor);
  ApplyTree();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Write(anchorMax_, anchor);
  ApplyTree();
}

void RectTransform::SetPivot(Vector2 pivot) {
  Write(pivot_, pivot);
  ApplyTree();
}

// Counts a move of the Transform that Place has not read back yet: with 10 stored, 50 last written
// and a local x of 53, the answer is 13.
Vector2 RectTransform::AnchoredPosition() const {
  if (!written_) return anchoredPosition_;
  return anchoredPosition_ + (LocalXY() - lastWritten_);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Without this, Place would add the outstanding move on top of the new position.
  DropPendingMove();
  Write(anchoredPosition_, position);
  // Rectangles below follow this one's size and pivot, not its position, so they need no new
  // placing.
  ApplySelf();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  Write(sizeDelta_, size);
  ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  DriveSize(axis, size);
  ApplyTree();
}

Rect RectTransform::GetRect() const { return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect rect = GetRect();
  const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
  const Vector2 corners[4] = {rect.Min(), {rect.XMin(), rect.YMax()}, rect.Max(), {rect.XMax(), rect.YMin()}};
  std::array<Vector3, 4> world;
  for (int i = 0; i < 4; ++i) world[i] = Vector3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
  return world;
}

// Takes the point as a world position at z 0, which fits a screen canvas, where world units are
// pixels.
Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
  return Vector2(GetTransform().WorldToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return GetRect().Contains(ScreenPointToLocal(screenPoint));
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = GetGameObject().Parent();
  return parent != nullptr ? ComponentKinds::Find<RectTransform>(*parent) : nullptr;
}

void RectTransform::ForceUpdateRectTransforms() { ApplyTree(); }

// Activation runs parents first, so each rectangle only needs its own parent's, already placed.
void RectTransform::OnEnable() { ApplySelf(); }

Vector2 RectTransform::LocalXY() const {
  const Vector3& local = GetTransform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::DropPendingMove() {
  if (written_) Write(lastWritten_, LocalXY());
}

// A disabled canvas counts as none, so its object is placed like an ordinary rectangle.
const Canvas* RectTransform::RootCanvasHere() const {
  const Canvas* canvas = ComponentKinds::Find<Canvas>(GetGameObject());
  return canvas != nullptr && canvas->Enabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

void RectTransform::ApplySelf() { Place(ParentRect(), RootCanvasHere()); }

void RectTransform::Place(const RectTransform* parent, const Canvas* rootCanvas) {
  Transform& transform = GetTransform();
  if (rootCanvas != nullptr && rootCanvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
    // A world canvas stays where its Transform puts it, at its own size.
    Write(size_, sizeDelta_);
    // While this is false, a move of the Transform is not read back into the anchored position.
    Write(written_, false);
    return;
  }
  if (rootCanvas != nullptr) {
    // A screen canvas covers the screen, so world positions below it are screen pixels.
    const float scale = rootCanvas->ScaleFactor();
    const Vector2 screen = UiScreen::Size();
    // A 1920 by 1080 screen at scale 2 gives a size of 960 by 540.
    Write(size_, screen / scale);
    const Vector3 position = transform.LocalPosition();
    const Vector3 localScale = transform.LocalScale();
    transform.SetPosition(Vector3(pivot_ * screen, 0.0f));
    transform.SetLocalScale(Vector3(scale, scale, 1.0f));
    // SetPosition takes a world position, so the local values are compared after the writes,
    // against the copies taken before them.
    if (std::memcmp(&position, &transform.LocalPosition(), sizeof(Vector3)) != 0 ||
        std::memcmp(&localScale, &transform.LocalScale(), sizeof(Vector3)) != 0)
      MarkChanged();
    Write(written_, false);
    return;
  }
  const Vector2 parentSize = parent != nullptr ? parent->size_ : Vector2(0.0f);
  // The parent's lower-left corner in its own space, where the pivot is the origin: width 200 with
  // pivot 0.5 gives -100.
  const Vector2 parentMin = parent != nullptr ? -parent->pivot_ * parentSize : Vector2(0.0f);
  // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180.
  Write(size_, (anchorMax_ - anchorMin_) * parentSize + sizeDelta_);
  const Vector2 anchorLow = parentMin + anchorMin_ * parentSize;
  const Vector2 anchorHigh = parentMin + anchorMax_ * parentSize;
  const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * pivot_;

  const GameObject* parentObject = GetGameObject().Parent();
  const Handle parentHandle = parentObject != nullptr ? parentObject->GetHandle() : Handle{};
  // Has to come before lastWritten_ is replaced below, or the move would be lost.
  if (written_) {
    const Vector2 local = LocalXY();
    if (local != lastWritten_) {
      // Someone moved the Transform: after a reparent that kept the world position the new place
      // stands as it is; otherwise the move shifts the anchored position.
      if (parentHandle != lastParent_)
        Write(anchoredPosition_, local - reference);
      else
        Write(anchoredPosition_, anchoredPosition_ + (local - lastWritten_));
    }
  }
  const Vector2 position = reference + anchoredPosition_;
  const Vector3& local = transform.LocalPosition();
  const Vector3 placed(position, local.z);
  // Placing a rectangle that already stands right leaves both the Transform and the change count
  // alone.
  if (std::memcmp(&local, &placed, sizeof(Vector3)) != 0) {
    transform.SetLocalPosition(placed);
    MarkChanged();
  }
  Write(lastWritten_, position);
  Write(lastParent_, parentHandle);
  Write(written_, true);
}

// Repeats the canvas branches of Place without writing. The expressions have to stay the same as
// there, since the results are compared bit by bit.
bool RectTransform::IsPlacedAsRootCanvas(const Canvas& canvas) const {
  if (canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace)
    return !written_ && std::memcmp(&size_, &sizeDelta_, sizeof(Vector2)) == 0;
  // Under another object the Transform's place follows that object's pose, which the layout does not watch.
  if (written_ || GetGameObject().Parent() != nullptr) return false;
  const float scale = canvas.ScaleFactor();
  const Vector2 screen = UiScreen::Size();
  const Vector2 size = screen / scale;
  const Vector3 position(pivot_ * screen, 0.0f);
  const Vector3 localScale(scale, scale, 1.0f);
  const Transform& transform = GetTransform();
  return std::memcmp(&size_, &size, sizeof(Vector2)) == 0 &&
         std::memcmp(&transform.LocalPosition(), &position, sizeof(Vector3)) == 0 &&
         std::memcmp(&transform.LocalScale(), &localScale, sizeof(Vector3)) == 0;
}

// Stricter than the test in Place: a change from 0 to -0 counts as a move here, but not there.
bool RectTransform::KeepsPlacedPosition() const {
  const Vector2 local = LocalXY();
  return written_ && std::memcmp(&local, &lastWritten_, sizeof(Vector2)) == 0;
}

void RectTransform::ApplyTree() {
  ApplySelf();
  const std::vector<GameObject*> children = GetGameObject().Children();
  // A child without a RectTransform ends the descent on its branch.
  for (GameObject* child : children)
    if (RectTransform* rect = ComponentKinds::Find<RectTransform>(*child)) rect->ApplyTree();
}

void RectTransform::Drive(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
  Write(anchorMin_, anchorMin);
  Write(anchorMax_, anchorMax);
  DropPendingMove();
  Write(anchoredPosition_, anchoredPosition);
  Write(sizeDelta_, sizeDelta);
}

// Solves the size formula of Place for the size delta, so the parent's size must be current. A
// size of 120 in a parent 200 wide stores -80 with anchors 0 and 1, and 120 with equal anchors.
void RectTransform::DriveSize(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const RectTransform* parent = ParentRect();
  const float parentSize = parent != nullptr ? parent->size_[i] : 0.0f;
  Vector2 sizeDelta = sizeDelta_;
  sizeDelta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  Write(sizeDelta_, sizeDelta);
}

}  // namespace engine::ui
