#pragma once

#include <cstdint>
#include <string>

#include "engine/localization/TextTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

/// A label drawn in the object's rectangle with a TrueType font, measured with the real font so layout,
/// best fit and hit tests match the drawing. Hit tests use the whole rectangle. A LocalizedText on the same
/// object shows its translations here.
class Text final : public Graphic, public ILayoutElement, public TextTarget {
 public:
  /// UTF-8 text; a line feed starts a new line.
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  /// SetText, for a LocalizedText.
  void ShowText(const std::string& text) override { SetText(text); }
  /// Font file (see Font::Get); DejaVuSans.ttf by default.
  const std::string& FontFile() const { return font_; }
  void SetFont(std::string fileName);
  /// Size in pixels (canvas units); at least 1; 14 by default.
  int FontSize() const { return settings_.fontSize; }
  void SetFontSize(int size);
  /// Multiplier of the font's line height; 1 by default.
  float LineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  /// Where the lines sit in the rectangle; upper-left by default.
  TextAnchor Alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor alignment);
  /// Wrap by default.
  HorizontalWrapMode HorizontalOverflow() const { return settings_.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  /// Truncate by default.
  VerticalWrapMode VerticalOverflow() const { return settings_.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  /// Whether the drawn size is the largest in [ResizeTextMinSize, ResizeTextMaxSize] that fits the
  /// rectangle; the font size itself is kept.
  bool ResizeTextForBestFit() const { return settings_.bestFit; }
  void SetResizeTextForBestFit(bool bestFit);
  /// Smallest size best fit may choose, in pixels; 10 by default.
  int ResizeTextMinSize() const { return settings_.minSize; }
  void SetResizeTextMinSize(int size);
  /// Largest size best fit may choose, in pixels; 40 by default.
  int ResizeTextMaxSize() const { return settings_.maxSize; }
  void SetResizeTextMaxSize(int size);

  /// Whether "<size=N>…</size>" in the text draws the enclosed text at N pixels; off by default, so that text
  /// from players (names) is always drawn as written. Tags that do not pair up or do not read are drawn as written.
  bool SizeTags() const { return settings_.sizeTags; }
  void SetSizeTags(bool on);

  /// The text laid out in the current rectangle: lines, their places and the size drawn; valid until the
  /// text, its settings or its rectangle change.
  const TextLayout& Layout() const;
  /// Width of the widest line when nothing wraps, at the font size.
  float PreferredWidth() const;
  /// Height of all lines wrapped at the rectangle's width, at the font size.
  float PreferredHeight() const;

  /// The preferred width or height above; no minimum (0) and no say in flexibility (-1).
  float PreferredSize(Axis axis) const override;
  float MinSize(Axis axis) const override;
  float FlexibleSize(Axis axis) const override;

 private:
  /// Something that changes the drawn or measured text changed.
  void Changed();
  TextSettings Settings() const;

  std::string text_;
  std::string font_{"DejaVuSans.ttf"};
  TextSettings settings_;
  uint64_t version_ = 1;

  mutable TextLayout layout_;
  mutable uint64_t layoutVersion_ = 0;
  mutable Rect layoutRect_;
  mutable float preferredWidth_ = 0.0f;
  mutable uint64_t preferredWidthVersion_ = 0;
  mutable float preferredHeight_ = 0.0f;
  mutable uint64_t preferredHeightVersion_ = 0;
  mutable float preferredHeightWidth_ = 0.0f;
};

}  // namespace engine::ui
