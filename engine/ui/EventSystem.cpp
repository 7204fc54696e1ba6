/*
 * Turns buffered pointer samples into handler calls, sharing one PointerEventData that the steps
 * update and the pointer handlers read. Process lays out the canvases, then passes each sample in
 * order to the press, move or release step. pressed_ gates them: a second press is ignored, as are
 * moves and releases without one. The press picks the click and drag targets and the release
 * clears them, while hovered_ records the objects the pointer counts as over.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {
namespace {

EventSystem* current = nullptr;

// Climbs from a to the first object that is b or an ancestor of b: siblings give their parent, a
// parent and its child give the parent. Null when they share none.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (GameObject* up = a; up != nullptr; up = up->Parent())
    if (up == b || b->IsChildOf(up)) return up;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  if (current != nullptr) Log::Error("A second event system was created; the newest one now routes the pointer.");
  current = this;
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
  engine_.RemoveHook(hook_);
  // An older system destroyed after a newer one took over must leave the newer one current.
  if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

// A negative value would act as a positive one, since ProcessDrag squares it; at 0 the first move
// sample after a press starts the drag.
void EventSystem::SetPixelDragThreshold(int pixels) { dragThreshold_ = std::max(0, pixels); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_) {
    Log::Error("The selection was changed while it was changing (in a select or deselect handler); ignored.");
    return;
  }
  GameObject* old = selected_.Get();
  if (old == object) return;
  selecting_ = true;
  ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); });
  // Set between the two calls: deselect handlers still see the old selection, select handlers
  // already see the new one.
  selected_ = object;
  ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
  selecting_ = false;
}

void EventSystem::Process() {
  Canvas::ForceUpdateCanvases();
  for (const PointerSample& sample : input_.Drain()) {
    switch (sample.kind) {
      case PointerSample::Kind::Press:
        HandlePress(sample.position);
        break;
      case PointerSample::Kind::Move:
        HandleMove(sample.position);
        break;
      case PointerSample::Kind::Release:
        HandleRelease(sample.position);
        break;
    }
  }
}

void EventSystem::UpdateHit(Vector2 position) {
  // Must be taken before position is overwritten; it is the step since the last sample, not since
  // the press.
  data_.delta = position - data_.position;
  data_.position = position;
  data_.pointerCurrentRaycast = GraphicRaycaster::Raycast(position);
}

void EventSystem::HandlePress(Vector2 position) {
  if (pressed_) return;
  pressed_ = true;
  data_ = PointerEventData{};
  // Set ahead of UpdateHit so that the press itself has a zero delta.
  data_.position = position;
  data_.pressPosition = position;
  data_.eligibleForClick = true;
  UpdateHit(position);
  GameObject* hit = data_.pointerCurrentRaycast.Get();

  // A touch enters what it lands on.
  HandleEnterAndExit(hit);
  // The selection stays only if it is the nearest select handler up from the hit. Clearing it
  // before pointer-down lets a down handler select its own object.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != CurrentSelectedGameObject()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [this](IPointerDownHandler& handler) { handler.OnPointerDown(data_); });
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data_.pointerPress = pressed;
  data_.rawPointerPress = hit;
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::HandleMove(Vector2 position) {
  if (!pressed_) return;
  UpdateHit(position);
  HandleEnterAndExit(data_.pointerCurrentRaycast.Get());
  ProcessDrag();
}

void EventSystem::ProcessDrag() {
  GameObject* drag = data_.pointerDrag.Get();
  if (drag == nullptr) return;
  if (!data_.dragging) {
    const Vector2 moved = data_.position - data_.pressPosition;
    const float threshold = static_cast<float>(dragThreshold_);
    // With a threshold of 10, a move of (6, 8) gives 100 and starts the drag, while (6, 7) gives
    // 85 and waits.
    if (glm::dot(moved, moved) < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& handler) { handler.OnBeginDrag(data_); });
    data_.dragging = true;
  }
  // A drag that another object takes over ends the press: no click follows.
  GameObject* pressed = data_.pointerPress.Get();
  if (pressed != nullptr && pressed != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& handler) { handler.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    // With this null, the branch runs once per drag and the release has no object to send up or
    // click to.
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
  }
  if (data_.delta != Vector2(0.0f))
    ExecuteEvents::Execute<IDragHandler>(drag, [this](IDragHandler& handler) { handler.OnDrag(data_); });
}

void EventSystem::HandleRelease(Vector2 position) {
  if (!pressed_) return;
  UpdateHit(position);
  GameObject* pressed = data_.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& handler) { handler.OnPointerUp(data_); });
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.Get());
  // The pressed object must itself be the nearest click handler: if a child took the press with
  // only a down handler, its clickable parent gets no click.
  if (pressed != nullptr && pressed == clickTarget && data_.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                 [this](IPointerClickHandler& handler) { handler.OnPointerClick(data_); });
  if (data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.Get(),
                                            [this](IEndDragHandler& handler) { handler.OnEndDrag(data_); });
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  pressed_ = false;
  // A lifted touch leaves what it was over.
  HandleEnterAndExit(nullptr);
}

void EventSystem::HandleEnterAndExit(GameObject* newEnter) {
  GameObject* oldEnter = data_.pointerEnter.Get();
  if (newEnter == nullptr || oldEnter == nullptr) {
    // Without an old or a new hit there is no pair to compare, so everything recorded as hovered
    // is sent exit.
    const std::vector<Ref<GameObject>> hovered = std::move(hovered_);
    hovered_.clear();
    for (const Ref<GameObject>& object : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(object.Get(),
                                                  [this](IPointerExitHandler& handler) { handler.OnPointerExit(data_); });
    if (newEnter == nullptr) {
      data_.pointerEnter = nullptr;
      return;
    }
  }
  if (oldEnter == newEnter) return;

  // Moving between two children of a panel exits one and enters the other; the panel is the common
  // root and hears neither.
  GameObject* root = CommonRoot(oldEnter, newEnter);
  for (GameObject* up = oldEnter; up != nullptr && up != root; up = up->Parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(up, [this](IPointerExitHandler& handler) { handler.OnPointerExit(data_); });
    std::erase(hovered_, Ref<GameObject>(up));
  }
  data_.pointerEnter = newEnter;
  for (GameObject* up = newEnter; up != nullptr && up != root; up = up->Parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(up,
                                                 [this](IPointerEnterHandler& handler) { handler.OnPointerEnter(data_); });
    hovered_.push_back(up);
  }
}

}  // namespace engine::ui
