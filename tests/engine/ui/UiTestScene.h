/*
 * Builds small interface scenes and records which object receives which pointer event. The
 * builders stack up: a canvas is the root, a rectangle is placed under a parent, and an image is a
 * rectangle with one more component. The probes differ only in the handler interfaces they
 * implement, which lets a test nest them and see where presses and drags go. Probes that share a
 * log give one sequence across several objects, and that log must outlive them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

// Builders and probes shared by the interface tests. Positions are canvas units from the parent
// rectangle's lower-left corner; on the default 1080 × 1920 screen canvas they are screen pixels.
namespace ui_test {

using engine::GameObject;
using Log = std::vector<std::string>;

/// A root screen canvas on its own object.
inline GameObject* MakeCanvas(const std::string& name = "canvas", int sortingOrder = 0) {
  GameObject* object = GameObject::Create(name);
  engine::ui::Canvas* canvas = object->AddComponent<engine::ui::Canvas>();
  // Ranks this canvas among others; tests with a single canvas can leave it at 0.
  canvas->SetSortingOrder(sortingOrder);
  return object;
}

/// An object whose rectangle spans (x, y)–(x + width, y + height) of its parent's rectangle.
inline GameObject* MakeRect(const std::string& name, GameObject* parent, float x, float y, float width, float height) {
  GameObject* object = GameObject::Create(name, parent);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*object);
  // Both anchors sit on the parent's lower-left corner, so the rectangle does not stretch with its
  // parent and the size delta is its actual size.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({0.0f, 0.0f});
  // With the pivot in the lower-left corner, the anchored position is that corner: x 100, y 100,
  // width 400 and height 40 span (100, 100) to (500, 140).
  rect.SetPivot({0.0f, 0.0f});
  rect.SetSizeDelta({width, height});
  rect.SetAnchoredPosition({x, y});
  return object;
}

/// MakeRect with an image on it.
inline GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float width,
                             float height) {
  GameObject* object = MakeRect(name, parent, x, y, width, height);
  // The slider and toggle tests build the objects they press this way; parts that are only
  // measured, such as a slider's fill, are plain rectangles.
  object->AddComponent<engine::ui::Image>();
  return object;
}

/// Logs every pointer event as "name.Event".
class PointerProbe : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::IPointerEnterHandler,
                     public engine::ui::IPointerExitHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  // The name is kept as the probe's own copy, but the log is only referred to, so several probes
  // can write to the same one.
  PointerProbe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  // All the handlers ignore the event data: the log tells who was called and in what order, but
  // not where the pointer was.
  void OnPointerDown(const engine::ui::PointerEventData&) override { Record("Down"); }
  void OnPointerUp(const engine::ui::PointerEventData&) override { Record("Up"); }
  void OnPointerClick(const engine::ui::PointerEventData&) override { Record("Click"); }
  void OnPointerEnter(const engine::ui::PointerEventData&) override { Record("Enter"); }
  void OnPointerExit(const engine::ui::PointerEventData&) override { Record("Exit"); }
  void OnBeginDrag(const engine::ui::PointerEventData&) override { Record("BeginDrag"); }
  void OnDrag(const engine::ui::PointerEventData&) override { Record("Drag"); }
  void OnEndDrag(const engine::ui::PointerEventData&) override { Record("EndDrag"); }

 private:
  // A probe named "a" adds "a.Down" for a press, and tests compare such strings exactly.
  void Record(const char* what) { log_.push_back(name_ + "." + what); }

  std::string name_;
  // Belongs to the test. Declare it before the engine in a fixture, so that it is still there
  // while components are destroyed.
  Log& log_;
};

/// Logs presses and clicks only, like a button.
class PressProbe : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerClickHandler {
 public:
  // This type has no drag interface, so a drag that starts on it can only be logged by another
  // object, such as a parent with a DragProbe.
  PressProbe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  void OnPointerDown(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".Down"); }
  void OnPointerUp(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".Up"); }
  void OnPointerClick(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".Click"); }

 private:
  std::string name_;
  // Shared with the test, as in PointerProbe.
  Log& log_;
};

/// Logs drags only, like a scroll view.
class DragProbe : public engine::Component,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
 public:
  // The counterpart of PressProbe: without press or click interfaces it can log nothing for a
  // plain tap.
  DragProbe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  void OnBeginDrag(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".BeginDrag"); }
  void OnDrag(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".Drag"); }
  // Ends the sequence for one drag, so a complete drag reads BeginDrag, any number of Drag
  // entries, then EndDrag.
  void OnEndDrag(const engine::ui::PointerEventData&) override { log_.push_back(name_ + ".EndDrag"); }

 private:
  std::string name_;
  Log& log_;
};

}  // namespace ui_test
