#pragma once

namespace Game::Scripts::Views::Elements {

/// What a screen block waits for, as flags; a block of several ends at the first of them. 1 is no flag.
enum class ScreenBlockType : int {
  None = 0,
  UntilPopupOpen = 2,
  UntilPanelOpen = 4,
  UntilAdStart = 8,
  UntilOverlayOpen = 16,
};

/// Both blocks' flags.
constexpr ScreenBlockType operator|(ScreenBlockType a, ScreenBlockType b) {
  return static_cast<ScreenBlockType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Game::Scripts::Views::Elements
