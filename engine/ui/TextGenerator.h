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
  /// Where the lines sit in the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Whether long lines wrap.
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Whether lines below the bottom are dropped.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Picks the largest size in [minSize, maxSize] at which the text fits the rectangle both ways.
  bool bestFit = false;
  /// Smallest size best fit may choose, in pixels.
  int minSize = 10;
  /// Largest size best fit may choose, in pixels.
  int maxSize = 40;
  /// Whether "<size=N>…</size>" draws the enclosed text at N pixels. Off, or with tags that do not pair up or
  /// do not read, the tags are drawn as written.
  bool sizeTags = false;
};

/// A stretch of a line drawn at a size of its own.
struct TextRun {
  std::string text;
  int fontSize = 0;
  /// Left edge from the line's left edge, and advance width, in pixels.
  float x = 0.0f;
  float width = 0.0f;
};

/// One drawn line.
struct TextLine {
  /// The line's UTF-8 text.
  std::string text;
  /// Upper-left corner of the line's box in the rectangle's own space (y up).
  Vector2 position{0.0f, 0.0f};
  /// Advance width in pixels.
  float width = 0.0f;
  /// Height of the tallest glyph box on the line (without the line spacing), in pixels.
  float height = 0.0f;
  /// The line's stretches by size, left to right, when size tags changed the size somewhere in the text; empty
  /// when the whole line is drawn at the layout's size. The runs' texts make up text.
  std::vector<TextRun> runs;
};

/// A text laid out in a rectangle, as the renderer draws it and as hit tests and layout measure it.
struct TextLayout {
  /// The size drawn: the text's size, or best fit's choice.
  int fontSize = 0;
  /// Distance between line tops in pixels for lines at the layout's size; a line with a larger run is taller.
  float lineHeight = 0.0f;
  /// Lines from the top.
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
