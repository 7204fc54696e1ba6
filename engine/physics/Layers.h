#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers: bit n stands for layer n.
using LayerMask = uint32_t;

/// The project's named layers, 0 to 31, as a game object's Layer() holds them. The engine names the
/// built-in ones ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5) and the game's
/// ("Ball" 8, "Field" 9); content may name the free ones with Define.
class Layers {
 public:
  /// Number of layers.
  static constexpr int kCount = 32;
  /// Every layer.
  static constexpr LayerMask kEverything = 0xFFFFFFFFu;

  /// The layer with this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The layer's name; empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  /// The mask of the named layers; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// The mask holding one layer; 0 for an out-of-range layer.
  static LayerMask MaskOf(int layer);
  /// Names a layer; refused with an error for an out-of-range layer, an empty name or a name already in use.
  static bool Define(int layer, std::string name);
};

}  // namespace engine
