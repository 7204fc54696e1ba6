#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

constexpr float kTolerance = 0.001f;

struct BrokenLines {
  std::vector<std::string> texts;
  std::vector<float> widths;

  void Add(std::string text, float width) {
    texts.push_back(std::move(text));
    widths.push_back(width);
  }
  float Widest() const { return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end()); }
};

size_t CodePointLength(std::string_view text, size_t at) {
  size_t length = 1;
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
  return length;
}

/// Lays out one paragraph greedily: words join the line while it fits; a word wider than a whole line is
/// cut between characters.
void BreakParagraph(std::string_view paragraph, Font& font, int size, float maxWidth, BrokenLines& out) {
  std::string line;
  float lineWidth = 0.0f;
  bool lineStarted = false;
  size_t start = 0;
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;

    std::string candidate = line;
    if (lineStarted) candidate += ' ';
    candidate += word;
    const float candidateWidth = font.LineWidth(candidate, size);
    if (candidateWidth <= maxWidth + kTolerance) {
      line = std::move(candidate);
      lineWidth = candidateWidth;
      lineStarted = true;
      continue;
    }
    if (lineStarted) {
      out.Add(std::move(line), lineWidth);
      line.assign(word);
      lineWidth = font.LineWidth(line, size);
      if (lineWidth <= maxWidth + kTolerance) continue;
      line.clear();
      lineWidth = 0.0f;
    }
    lineStarted = true;
    for (size_t at = 0; at < word.size();) {
      const size_t length = CodePointLength(word, at);
      std::string longer = line;
      longer.append(word.substr(at, length));
      const float longerWidth = font.LineWidth(longer, size);
      if (longerWidth > maxWidth + kTolerance && !line.empty()) {
        out.Add(std::move(line), lineWidth);
        line.assign(word.substr(at, length));
        lineWidth = font.LineWidth(line, size);
      } else {
        line = std::move(longer);
        lineWidth = longerWidth;
      }
      at += length;
    }
  }
  out.Add(std::move(line), lineWidth);
}

BrokenLines Break(std::string_view text, Font& font, int size, float maxWidth, bool wrap) {
  BrokenLines lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    if (wrap && maxWidth > 0.0f) {
      BreakParagraph(paragraph, font, size, maxWidth, lines);
    } else {
      lines.Add(std::string(paragraph), font.LineWidth(paragraph, size));
    }
    start = end + 1;
  }
  return lines;
}

bool Wraps(const TextSettings& settings) { return settings.horizontalOverflow == HorizontalWrapMode::Wrap; }

bool Fits(std::string_view text, const TextSettings& settings, Font& font, int size, const Rect& rect) {
  const BrokenLines lines = Break(text, font, size, rect.width, Wraps(settings));
  const float height = static_cast<float>(lines.texts.size()) * font.LineHeight(size) * settings.lineSpacing;
  return height <= rect.height + kTolerance && lines.Widest() <= rect.width + kTolerance;
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& settings, const Rect& rect) {
  Font& font = Font::Get(settings.font);
  int size = settings.fontSize;
  if (settings.bestFit) {
    int low = std::max(1, settings.minSize);
    int high = std::max(low, settings.maxSize);
    size = low;
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (Fits(text, settings, font, middle, rect)) {
        size = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }

  TextLayout layout;
  layout.fontSize = size;
  layout.lineHeight = font.LineHeight(size) * settings.lineSpacing;
  BrokenLines lines = Break(text, font, size, rect.width, Wraps(settings));
  size_t count = lines.texts.size();
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0.0f)
    count = std::min(count, static_cast<size_t>((rect.height + kTolerance) / layout.lineHeight));

  const float blockHeight = static_cast<float>(count) * layout.lineHeight;
  const float top = rect.YMax() - (rect.height - blockHeight) * VerticalFraction(settings.alignment);
  const float column = HorizontalFraction(settings.alignment);
  for (size_t i = 0; i < count; ++i) {
    TextLine line;
    line.width = lines.widths[i];
    line.position = {rect.x + (rect.width - line.width) * column, top - static_cast<float>(i) * layout.lineHeight};
    line.text = std::move(lines.texts[i]);
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.size.y = blockHeight;
  return layout;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
  return Break(text, Font::Get(settings.font), settings.fontSize, 0.0f, false).Widest();
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
  Font& font = Font::Get(settings.font);
  const BrokenLines lines = Break(text, font, settings.fontSize, width, Wraps(settings));
  return static_cast<float>(lines.texts.size()) * font.LineHeight(settings.fontSize) * settings.lineSpacing;
}

}  // namespace engine::ui
