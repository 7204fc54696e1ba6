#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "framework/utility/Locker.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
struct PointerEventData;
}  // namespace engine::ui
namespace Game::Scripts::Behaviours {
class ActivationAnimationBehaviour;
}

namespace Game::Scripts::Views::Elements {

class ElementMasker;

/// The button every game screen is built from. It decides itself when a press counts as a click: a release
/// after a press clicks unless the pointer left the button (and did not come back) or the button stopped
/// being interactable meanwhile. Three keyed locks show or hide its container (animated when it has an
/// activation animation), enable or disable it (a disabled button shows its mask images and ignores the
/// pointer) and make it interactable or not; each holds while any caller's key holds it.
class ButtonElement : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IEndDragHandler {
 public:
  /// The key under which the button holds itself non-interactable while it animates its show or hide.
  static constexpr const char* kActivationAnimationKey = "ActivationAnimation";

  /// Invoked after Clicked on every click: authored bindings, then actions added at run time.
  engine::ui::UiEvent<> CustomAction;
  /// The show and hide animation; optional, found on this object when not assigned.
  engine::Ref<Behaviours::ActivationAnimationBehaviour> ActivationAnimator;
  /// The images shown while the button is disabled; optional, found on this object when not assigned.
  engine::Ref<ElementMasker> Mask;

  ButtonElement();
  ~ButtonElement() override;

  /// Raised on every click, before the custom actions.
  engine::EventView<> Clicked() { return clicked_.View(); }
  /// Raised for an accepted press.
  engine::EventView<const engine::ui::PointerEventData&> PointerDown() { return pointerDown_.View(); }
  /// Raised on the release of an accepted press, click or not.
  engine::EventView<const engine::ui::PointerEventData&> PointerUp() { return pointerUp_.View(); }
  /// Raised when the pointer comes over the button while it is interactable and enabled.
  engine::EventView<const engine::ui::PointerEventData&> PointerEnter() { return pointerEnter_.View(); }
  /// Raised when the pointer leaves the button while it is interactable and enabled.
  engine::EventView<const engine::ui::PointerEventData&> PointerExit() { return pointerExit_.View(); }
  /// Raised for every drag step on the button.
  engine::EventView<const engine::ui::PointerEventData&> Drag() { return drag_.View(); }
  /// Raised when a drag begins on the button.
  engine::EventView<const engine::ui::PointerEventData&> BeginDrag() { return beginDrag_.View(); }
  /// Raised when a drag on the button ends.
  engine::EventView<const engine::ui::PointerEventData&> EndDrag() { return endDrag_.View(); }
  /// Raised with true once the container is shown, with false once it is hidden (after any animation).
  engine::EventView<bool> ActivationStatusChanged() { return activationStatusChanged_.View(); }
  /// Raised with the new enabled state.
  engine::EventView<bool> EnableStatusChanged() { return enableStatusChanged_.View(); }
  /// Raised with the new interactable state.
  engine::EventView<bool> InteractableStatusChanged() { return interactableStatusChanged_.View(); }

  /// The object that is shown and hidden; null when none is assigned or it is gone.
  engine::GameObject* Container() const;
  /// The container's rectangle; null when none is assigned or it is gone.
  engine::ui::RectTransform* ContainerRect() const;
  /// Assigns the container and its rectangle (scene content).
  void SetContainer(engine::GameObject* container);
  /// Whether presses are accepted: no interactable key is held.
  bool IsInteractable() const { return interactable_; }
  /// Whether the container object is itself active.
  bool IsActive() const;
  /// Whether the component itself is enabled.
  bool IsEnabled() const { return Enabled(); }

  /// Shows (true) or hides (false) the container. Showing while no key holds it hidden shows it again at
  /// once; otherwise the key (the lock's own key when none) is taken or released, the first key hiding the
  /// button and the last released showing it. animate says whether that next show or hide is animated.
  void SetActive(bool active, const std::optional<std::string>& key = std::nullopt, bool animate = true);
  /// Enables or disables the button by the same rule as SetActive, without animation.
  void SetEnable(bool enable, const std::optional<std::string>& key = std::nullopt);
  /// Makes the button interactable or not by the same rule as SetActive.
  void SetInteractable(bool interactable, const std::optional<std::string>& key = std::nullopt);
  /// Drops every show key and shows the button at once, without animation.
  void ClearActiveLocks();
  /// Drops every enable key and enables the button; changes nothing before the button is initialised.
  void ClearEnableLocks();
  /// Drops every interactable key and makes the button interactable; nothing before initialisation.
  void ClearInteractableLocks();

  /// One-time set-up: finds its companions and follows its three locks. Runs on creation, or earlier on
  /// the first SetActive, SetEnable, SetInteractable or ClearActiveLocks.
  void Init();
  /// Finds the activation animation and the masker on this object when they are not assigned.
  void Initialize();

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(const engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
  void OnDrag(const engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;

  /// Enables or disables the component itself and shows the mask images exactly while disabled.
  virtual void InternalEnable(bool enable);
  /// Shows or hides the container, with the animation when there is one and it was asked for.
  virtual void InternalActive(bool activate);
  /// Accepts presses or not; a press under way when it stops being interactable will not click.
  virtual void InternalInteractable(bool interactable);

 private:
  void OnLockerActiveStatusChanged(bool locked);
  void OnLockerEnableStatusChanged(bool locked);
  void OnLockerInteractableStatusChanged(bool locked);
  /// Whether pointer enter, down and exit are heard now.
  bool AcceptsPointer() const { return interactable_ && Enabled(); }
  /// The key a caller named, or the lock's own key.
  static const std::string& KeyOr(Utility::Locker& locker, const std::optional<std::string>& key);

  engine::Event<> clicked_;
  engine::Event<const engine::ui::PointerEventData&> pointerDown_;
  engine::Event<const engine::ui::PointerEventData&> pointerUp_;
  engine::Event<const engine::ui::PointerEventData&> pointerEnter_;
  engine::Event<const engine::ui::PointerEventData&> pointerExit_;
  engine::Event<const engine::ui::PointerEventData&> drag_;
  engine::Event<const engine::ui::PointerEventData&> beginDrag_;
  engine::Event<const engine::ui::PointerEventData&> endDrag_;
  engine::Event<bool> activationStatusChanged_;
  engine::Event<bool> enableStatusChanged_;
  engine::Event<bool> interactableStatusChanged_;

  engine::Ref<engine::GameObject> container_;
  engine::Ref<engine::ui::RectTransform> containerRect_;
  Utility::Locker lockerEnable_;
  Utility::Locker lockerActive_;
  Utility::Locker lockerInteractable_;
  bool clickCancelled_ = false;
  bool pointerIsDown_ = false;
  bool interactable_ = true;
  bool animateActivation_ = true;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
