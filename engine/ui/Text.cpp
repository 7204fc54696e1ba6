/*
 * Holds a label's text and settings, and caches what TextGenerator measures from them. The setters
 * end in Changed, which raises a version number and reports the object's layout input as changed;
 * the measuring methods compare that number with the one stored beside each cached result and
 * recompute only on a mismatch. The version starts at 1 and the stored ones at 0, so the first
 * request for each result computes it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFont(std::string fileName) {
  if (fileName == font_) return;
  font_ = std::move(fileName);
  Changed();
}

void Text::SetFontSize(int size) {
  settings_.fontSize = std::max(1, size);
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  settings_.alignment = alignment;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  settings_.horizontalOverflow = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  settings_.verticalOverflow = mode;
  Changed();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
  settings_.bestFit = bestFit;
  Changed();
}

void Text::SetResizeTextMinSize(int size) {
  settings_.minSize = std::max(1, size);
  Changed();
}

void Text::SetResizeTextMaxSize(int size) {
  settings_.maxSize = std::max(1, size);
  Changed();
}

void Text::SetSizeTags(bool on) {
  settings_.sizeTags = on;
  Changed();
}

void Text::Changed() {
  ++version_;
  RectTransform::LayoutInputChanged(GetGameObject());
}

TextSettings Text::Settings() const {
  TextSettings settings = settings_;
  // The settings hold only a view of the font name, so the view is taken afresh from font_, which
  // owns the characters; the returned settings must not outlive that string or a change to it.
  settings.font = font_;
  return settings;
}

const TextLayout& Text::Layout() const {
  const Rect rect = GetRectTransform().GetRect();
  // The rectangle can change without passing through Changed, so it is compared as well as the
  // version. A recompute overwrites the layout that earlier callers hold by reference.
  if (layoutVersion_ != version_ || !(layoutRect_ == rect)) {
    layout_ = TextGenerator::Generate(text_, Settings(), rect);
    layoutVersion_ = version_;
    layoutRect_ = rect;
  }
  return layout_;
}

float Text::PreferredWidth() const {
  if (preferredWidthVersion_ != version_) {
    preferredWidth_ = TextGenerator::PreferredWidth(text_, Settings());
    preferredWidthVersion_ = version_;
  }
  return preferredWidth_;
}

float Text::PreferredHeight() const {
  const float width = GetRectTransform().GetRect().width;
  // Wrapping depends on the width alone, so a change of the rectangle's height or place keeps the
  // cached result.
  if (preferredHeightVersion_ != version_ || preferredHeightWidth_ != width) {
    preferredHeight_ = TextGenerator::PreferredHeight(text_, Settings(), width);
    preferredHeightVersion_ = version_;
    preferredHeightWidth_ = width;
  }
  return preferredHeight_;
}

float Text::PreferredSize(Axis axis) const { return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(); }

float Text::MinSize(Axis) const { return 0.0f; }

float Text::FlexibleSize(Axis) const { return -1.0f; }

}  // namespace engine::ui
