#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace engine::ui {

/// Routes the pointer to the interface, once a frame in the input step (created by the bring-up; its
/// constructor adds the hook and its destructor removes it). Each frame it first lays out the canvases,
/// then plays the buffered pointer samples in order, with touch rules for its single pointer:
/// - a press goes to the nearest pointer-down handler up from the hit (the topmost graphic, see
///   GraphicRaycaster), or without one to the nearest click handler; it also selects;
/// - while pressed, moving sends exit and enter as the hit changes, and past the drag threshold
///   begin-drag then drag go to the nearest drag handler up from the press (a drag that starts on
///   another object than the pressed one cancels the press: up goes to it and no click follows);
/// - the release sends up to the pressed object wherever the pointer is, a click only when the pointer
///   is over the pressed object (its nearest click handler), end-drag after a drag, then exit;
/// - moves without a press are ignored. Inactive objects and disabled components receive nothing.
class EventSystem {
 public:
  /// Becomes the current event system; the engine must outlive it.
  explicit EventSystem(Engine& engine);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The event system that is running, or null.
  static EventSystem* Current();

  /// Where the pointer's samples are written; read at the next input step.
  PointerInput& Input() { return input_; }
  /// Distance in pixels the pressed pointer moves before a drag begins; 10 by default, at least 0.
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels);

  /// The selected object (an input field being edited, the last pressed control), or null.
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  /// Selects the object: the old selection hears deselect, the new one select.
  void SetSelectedGameObject(GameObject* object);

  /// Whether the pointer is down now.
  bool IsPointerPressed() const { return pressed_; }
  /// The pointer as handlers last saw it.
  const PointerEventData& PointerData() const { return data_; }

  /// Lays out the canvases and routes the buffered samples now; the input step calls this.
  void Process();

 private:
  void HandlePress(Vector2 position);
  void HandleMove(Vector2 position);
  void HandleRelease(Vector2 position);
  void UpdateHit(Vector2 position);
  void HandleEnterAndExit(GameObject* newEnter);
  void ProcessDrag();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  PointerInput input_;
  PointerEventData data_;
  std::vector<Ref<GameObject>> hovered_;
  Ref<GameObject> selected_;
  int dragThreshold_ = 10;
  bool pressed_ = false;
  bool selecting_ = false;
};

}  // namespace engine::ui
