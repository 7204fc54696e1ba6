/*
 * Maps layer numbers to names and builds bit masks from them. The functions share one table of 32
 * strings, in which an empty string marks a free layer. Lookups scan it from layer 0 upwards, and
 * Define refuses a name held by another layer, so a name leads to one layer at most.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> defaults;
    defaults[0] = "Default";
    defaults[1] = "TransparentFX";
    defaults[2] = "Ignore Raycast";
    defaults[4] = "Water";
    defaults[5] = "UI";
    defaults[8] = "Ball";
    defaults[9] = "Field";
    return defaults;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, layer 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < kCount; ++layer)
    if (names[layer] == name) return layer;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Error("Layer mask: no layer is named '" + std::string(name) + "'; it is left out of the mask.");
      continue;
    }
    mask |= MaskOf(layer);
  }
  return mask;
}

LayerMask Layers::MaskOf(int layer) {
  // The range check also keeps the shift within the mask's 32 bits; layer 8 gives 0x100.
  if (layer < 0 || layer >= kCount) return 0;
  return LayerMask{1} << layer;
}

bool Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount || name.empty()) {
    Log::Error("Layer " + std::to_string(layer) + " cannot be named '" + name +
               "': layers are 0 to 31 and need a non-empty name.");
    return false;
  }
  const int existing = NameToLayer(name);
  // Giving a layer the name it already has passes as a success.
  if (existing >= 0 && existing != layer) {
    Log::Error("Layer " + std::to_string(layer) + " cannot be named '" + name + "': layer " +
               std::to_string(existing) + " already has that name.");
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine
