#include "engine/ui/ComponentKinds.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct TypeFacts {
  uint32_t bits = 0;
  /// Distance from the Component part to the ILayoutElement part, fixed for a complete type.
  std::ptrdiff_t providerOffset = 0;
};

struct KnownType {
  const std::type_info* type = nullptr;
  TypeFacts facts;
};

// Keyed by the type_info's address: should one type have two, each entry is still learned correctly. Every
// component of every interface object is asked about several times a frame, so the table is open-addressed by
// that address: one probe in the usual case, and a look-up no more than a hash and a compare. A program has at
// most a few hundred component types; the table doubles before it is half full.
class KnownTypes {
 public:
  const TypeFacts* Find(const std::type_info* type) const {
    for (size_t slot = SlotOf(type);; slot = (slot + 1) & mask_) {
      const KnownType& entry = slots_[slot];
      if (entry.type == type) return &entry.facts;
      if (entry.type == nullptr) return nullptr;
    }
  }

  void Add(const std::type_info* type, TypeFacts facts) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Put(type, facts);
    ++count_;
  }

 private:
  size_t SlotOf(const std::type_info* type) const {
    const auto address = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((address >> 3) * 0x9E3779B97F4A7C15ull >> 40) & mask_;
  }

  void Put(const std::type_info* type, TypeFacts facts) {
    size_t slot = SlotOf(type);
    while (slots_[slot].type != nullptr) slot = (slot + 1) & mask_;
    slots_[slot] = KnownType{type, facts};
  }

  void Grow() {
    std::vector<KnownType> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const KnownType& entry : old)
      if (entry.type != nullptr) Put(entry.type, entry.facts);
  }

  std::vector<KnownType> slots_ = std::vector<KnownType>(256);
  size_t mask_ = 255;
  size_t count_ = 0;
};

KnownTypes& Known() {
  static KnownTypes known;
  return known;
}

// Out of line, so that a look-up of a known type stays small.
[[gnu::noinline]] TypeFacts Learn(const Component& component, const std::type_info* type) {
  TypeFacts facts;
  if (dynamic_cast<const RectTransform*>(&component) != nullptr) facts.bits |= ComponentKinds::kRectTransform;
  if (dynamic_cast<const Canvas*>(&component) != nullptr) facts.bits |= ComponentKinds::kCanvas;
  if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) facts.bits |= ComponentKinds::kCanvasGroup;
  if (dynamic_cast<const Mask*>(&component) != nullptr) facts.bits |= ComponentKinds::kMask;
  if (dynamic_cast<const Graphic*>(&component) != nullptr) facts.bits |= ComponentKinds::kGraphic;
  if (dynamic_cast<const LayoutGroup*>(&component) != nullptr) facts.bits |= ComponentKinds::kLayoutGroup;
  if (dynamic_cast<const ContentSizeFitter*>(&component) != nullptr) facts.bits |= ComponentKinds::kContentSizeFitter;
  if (dynamic_cast<const LayoutElement*>(&component) != nullptr) facts.bits |= ComponentKinds::kLayoutElement;
  if (dynamic_cast<const Image*>(&component) != nullptr) facts.bits |= ComponentKinds::kImage;
  if (dynamic_cast<const Text*>(&component) != nullptr) facts.bits |= ComponentKinds::kText;
  if (dynamic_cast<const RawImage*>(&component) != nullptr) facts.bits |= ComponentKinds::kRawImage;
  if (dynamic_cast<const Shadow*>(&component) != nullptr) facts.bits |= ComponentKinds::kShadow;
  if (dynamic_cast<const Outline*>(&component) != nullptr) facts.bits |= ComponentKinds::kOutline;
  if (const auto* provider = dynamic_cast<const ILayoutElement*>(&component)) {
    facts.bits |= ComponentKinds::kLayoutProvider;
    facts.providerOffset = reinterpret_cast<const char*>(provider) - reinterpret_cast<const char*>(&component);
  }
  Known().Add(type, facts);
  return facts;
}

TypeFacts FactsOf(const Component& component) {
  const std::type_info* type = &typeid(component);
  if (const TypeFacts* facts = Known().Find(type)) return *facts;
  return Learn(component, type);
}

}  // namespace

uint32_t ComponentKinds::Of(const Component& component) { return FactsOf(component).bits; }

const ILayoutElement* ComponentKinds::AsLayoutProvider(const Component& component) {
  const TypeFacts facts = FactsOf(component);
  if ((facts.bits & kLayoutProvider) == 0) return nullptr;
  return reinterpret_cast<const ILayoutElement*>(reinterpret_cast<const char*>(&component) + facts.providerOffset);
}

}  // namespace engine::ui
