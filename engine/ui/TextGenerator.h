#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

/// Whether lines wider than the rectangle break at spaces (or inside a word too long for a line).
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines below the rectangle's bottom are dropped.
enum class VerticalWrapMode { Truncate, Overflow };

/// How a text is laid out; defaults match a new Text.
struct TextSettings {
  /// Font file name (see Font::Get).
  std::string_view font = "DejaVuSans.ttf";
  /// Size in pixels (canvas units).
  int fontSize = 14;
  /// Multiplier of the font's line height.
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Picks the largest size in [minSize, maxSize] at which the text fits the rectangle both ways.
  bool bestFit = false;
  /// Smallest size best fit may choose, in pixels.
  int minSize = 10;
  /// Largest size best fit may choose, in pixels.
  int maxSize = 40;
};

/// One drawn line.
struct TextLine {
  std::string text;
  /// Upper-left corner of the line's box in the rectangle's own space (y up).
  Vector2 position{0.0f, 0.0f};
  /// Advance width in pixels.
  float width = 0.0f;
};

/// A text laid out in a rectangle, as the renderer draws it and as hit tests and layout measure it.
struct TextLayout {
  /// The size drawn: the text's size, or best fit's choice.
  int fontSize = 0;
  /// Distance between line tops in pixels.
  float lineHeight = 0.0f;
  std::vector<TextLine> lines;
  /// Width of the widest line and height of all lines, in pixels.
  Vector2 size{0.0f, 0.0f};
};

/// Breaks and places text with the real font's measures.
class TextGenerator {
 public:
  /// Lays the text out in the rectangle (in its own space).
  static TextLayout Generate(std::string_view text, const TextSettings& settings, const Rect& rect);
  /// Width of the widest line when nothing wraps, at the settings' size.
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  /// Height of all lines when wrapped at this width (no wrapping for a width of 0 or less), at the
  /// settings' size.
  static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
};

}  // namespace engine::ui
