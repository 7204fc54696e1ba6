#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class Image;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectTransform;
class Shadow;
class Outline;
class RawImage;
class Text;

/// What a component is to the toolkit, learned once per component type. The layout and hit-test walks
/// run every frame over every interface object; asking dynamic_cast there costs far more than the work.
class ComponentKinds {
 public:
  enum Bits : uint32_t {
    kRectTransform = 1u << 0,
    kCanvas = 1u << 1,
    kCanvasGroup = 1u << 2,
    kMask = 1u << 3,
    kGraphic = 1u << 4,
    kLayoutGroup = 1u << 5,
    kContentSizeFitter = 1u << 6,
    kLayoutElement = 1u << 7,
    kLayoutProvider = 1u << 8,
    kImage = 1u << 9,
    kText = 1u << 10,
    kShadow = 1u << 11,   ///< a shadow or an outline
    kOutline = 1u << 12,
    kRawImage = 1u << 13,
  };

  /// The kinds of the component's type (a mask of Bits).
  static uint32_t Of(const Component& component);
  /// The component as a layout provider (ILayoutElement), or null.
  static const ILayoutElement* AsLayoutProvider(const Component& component);

  /// The object's components that can be of any of these kinds: all but its Transform, which an object keeps
  /// first from its creation.
  static std::span<const std::unique_ptr<Component>> Candidates(const GameObject& object) {
    const std::span<const std::unique_ptr<Component>> components(object.Components());
    if (!components.empty() && components.front().get() == &object.GetTransform()) return components.subspan(1);
    return components;
  }

  /// The first component of kind T on the object, or null (like GetComponent<T>).
  template <class T>
  static T* Find(const GameObject& object) {
    for (const auto& component : Candidates(object))
      if ((Of(*component) & BitOf<T>()) != 0) return static_cast<T*>(component.get());
    return nullptr;
  }

 private:
  template <class T>
  static constexpr uint32_t BitOf();
};

template <>
constexpr uint32_t ComponentKinds::BitOf<RectTransform>() {
  return kRectTransform;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Canvas>() {
  return kCanvas;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<CanvasGroup>() {
  return kCanvasGroup;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Mask>() {
  return kMask;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Graphic>() {
  return kGraphic;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<LayoutGroup>() {
  return kLayoutGroup;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<ContentSizeFitter>() {
  return kContentSizeFitter;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<LayoutElement>() {
  return kLayoutElement;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Image>() {
  return kImage;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<RawImage>() {
  return kRawImage;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Text>() {
  return kText;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Shadow>() {
  return kShadow;
}
template <>
constexpr uint32_t ComponentKinds::BitOf<Outline>() {
  return kOutline;
}

}  // namespace engine::ui
