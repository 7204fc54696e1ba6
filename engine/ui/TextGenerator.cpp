/*
 * Breaks text into lines with the font's measures, then places them in a rectangle or reports
 * their size. Plain text goes through Break and is handled as strings of one size; text with valid
 * size tags is parsed into pieces, grouped into words, and broken and placed by parallel functions
 * that allow a different size for each piece. Generate settles the font size first, by binary
 * search when best fit is on, because parsing, breaking and placing all depend on it. The
 * preferred sizes use the same breaking code at the settings' font size and leave best fit aside.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

// Slack, in pixels, for float rounding, so that text given a rectangle of just its measured size
// neither wraps nor loses a line.
constexpr float kTolerance = 0.001f;

// Two parallel lists: widths[i] belongs to texts[i], so lines are added through Add to keep them
// in step.
struct BrokenLines {
  std::vector<std::string> texts;
  std::vector<float> widths;

  void Add(std::string text, float width) {
    texts.push_back(std::move(text));
    widths.push_back(width);
  }
  float Widest() const { return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end()); }
};

// Counts the lead byte and the UTF-8 continuation bytes (10xxxxxx) after it: 2 for the bytes C3
// A9. The result is at least 1, even on malformed text, so callers always advance.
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
  // Tells a line that has taken an empty word from one that has taken none. Leading and doubled
  // spaces survive because of it: " a" is an empty word, then a space and "a".
  bool lineStarted = false;
  size_t start = 0;
  // The <= lets an empty paragraph, or one ending in a space, yield a last empty word; an empty
  // paragraph thus still adds one blank line.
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
    // The word does not fit behind the current line, so that line is closed and the word tried on
    // a fresh one; the space between them is dropped.
    if (lineStarted) {
      out.Add(std::move(line), lineWidth);
      line.assign(word);
      lineWidth = font.LineWidth(line, size);
      if (lineWidth <= maxWidth + kTolerance) continue;
      // The word is too wide even alone, so the line is emptied and refilled from the same word by
      // the loop below.
      line.clear();
      lineWidth = 0.0f;
    }
    lineStarted = true;
    for (size_t at = 0; at < word.size();) {
      const size_t length = CodePointLength(word, at);
      std::string longer = line;
      longer.append(word.substr(at, length));
      const float longerWidth = font.LineWidth(longer, size);
      // An empty line takes its character whatever the width, so a rectangle narrower than one
      // character gets one per line rather than blank lines.
      if (longerWidth > maxWidth + kTolerance && !line.empty()) {
        out.Add(std::move(line), lineWidth);
        line.assign(word.substr(at, length));
        lineWidth = font.LineWidth(line, size);
      } else {
        line = std::move(longer);
        lineWidth = longerWidth;
      }
      // The word's tail stays in line after the loop, and the next word may still join it.
      at += length;
    }
  }
  out.Add(std::move(line), lineWidth);
}

BrokenLines Break(std::string_view text, Font& font, int size, float maxWidth, bool wrap) {
  BrokenLines lines;
  // Empty text has no lines, while a line feed always separates two: "a\n" gives "a" and a blank
  // line.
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

// ---- Size tags ----

/// A stretch of text at one size.
struct Piece {
  std::string text;
  int size = 0;
};
using Pieces = std::vector<Piece>;

// Neighbouring stretches of one size are merged, so they are measured and drawn as a single
// string. Empty text is skipped, which means a blank line is a list without pieces.
void Append(Pieces& pieces, std::string_view text, int size) {
  if (text.empty()) return;
  if (!pieces.empty() && pieces.back().size == size) {
    pieces.back().text.append(text);
  } else {
    pieces.push_back({std::string(text), size});
  }
}

constexpr std::string_view kOpenTag = "<size=";
constexpr std::string_view kCloseTag = "</size>";

/// The text split at its size tags, the tags removed; none when it has no tag, or when a tag does not read or the
/// tags do not pair up, so that such a text is drawn as written.
std::optional<Pieces> ParseSizeTags(std::string_view text, int baseSize) {
  Pieces pieces;
  // The open tags' sizes, innermost last. With a base of 14, "a<size=20>b</size>c" gives a at 14,
  // b at 20 and c at 14 again.
  std::vector<int> sizes;
  bool tagged = false;
  size_t at = 0;
  while (at < text.size()) {
    const size_t tag = text.find('<', at);
    // Read before the tag is handled, since the text in front of the tag still has the enclosing
    // size.
    const int size = sizes.empty() ? baseSize : sizes.back();
    Append(pieces, text.substr(at, tag == std::string_view::npos ? std::string_view::npos : tag - at), size);
    if (tag == std::string_view::npos) break;
    const std::string_view rest = text.substr(tag);
    if (rest.starts_with(kCloseTag)) {
      if (sizes.empty()) return std::nullopt;
      sizes.pop_back();
      tagged = true;
      at = tag + kCloseTag.size();
    } else if (rest.starts_with(kOpenTag)) {
      size_t end = kOpenTag.size();
      int value = 0;
      // Reading stops once the value passes the largest size, so a long row of digits cannot
      // overflow the int; the check below then rejects it.
      while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9' && value <= Font::kLargestSize)
        value = value * 10 + (rest[end++] - '0');
      if (end == kOpenTag.size() || end >= rest.size() || rest[end] != '>' || value < 1 ||
          value > Font::kLargestSize)
        return std::nullopt;
      sizes.push_back(value);
      tagged = true;
      at = tag + end + 1;
    } else {
      // A "<" that starts neither tag is ordinary text, and the scan resumes just behind it.
      Append(pieces, "<", size);
      at = tag + 1;
    }
  }
  // A tag left open spoils the whole text, and text without tags goes back to the plain path.
  if (!sizes.empty() || !tagged) return std::nullopt;
  return pieces;
}

float Width(const Pieces& line, Font& font) {
  float width = 0.0f;
  for (const Piece& piece : line) width += font.LineWidth(piece.text, piece.size);
  return width;
}

/// A word of the text: its stretches, and the size of the space before it.
struct Word {
  // More than one piece when a tag falls inside the word: "ab<size=20>cd</size>" is one word of
  // two pieces.
  Pieces pieces;
  int spaceSize = 0;
};

/// The paragraphs of the text, each a list of its words.
std::vector<std::vector<Word>> Words(const Pieces& pieces) {
  std::vector<std::vector<Word>> paragraphs(1);
  paragraphs.back().emplace_back();
  for (const Piece& piece : pieces) {
    size_t start = 0;
    while (start <= piece.text.size()) {
      const size_t end = piece.text.find_first_of(" \n", start);
      const size_t stop = end == std::string::npos ? piece.text.size() : end;
      // Added to the word in progress, not to a new one, so a change of size alone never creates a
      // place to break.
      Append(paragraphs.back().back().pieces, std::string_view(piece.text).substr(start, stop - start), piece.size);
      if (end == std::string::npos) break;
      if (piece.text[end] == '\n') paragraphs.emplace_back();
      // Both separators start a new word. After a line feed it is the paragraph's first, whose
      // space size goes unused because BreakTagged puts no space before a first word.
      paragraphs.back().push_back(Word{{}, piece.size});
      start = end + 1;
    }
  }
  return paragraphs;
}

/// Greedy breaking as for plain text; a word wider than a whole line keeps a line of its own.
std::vector<Pieces> BreakTagged(const Pieces& pieces, Font& font, float maxWidth, bool wrap) {
  std::vector<Pieces> lines;
  for (const auto& paragraph : Words(pieces)) {
    Pieces line;
    bool started = false;
    for (const Word& word : paragraph) {
      Pieces candidate = line;
      if (started) Append(candidate, " ", word.spaceSize);
      for (const Piece& piece : word.pieces) Append(candidate, piece.text, piece.size);
      // A line's first word is taken without a width check, so a paragraph never begins with a
      // blank line caused by an overlong word.
      if (!started || !wrap || maxWidth <= 0.0f || Width(candidate, font) <= maxWidth + kTolerance) {
        line = std::move(candidate);
        started = true;
        continue;
      }
      lines.push_back(std::move(line));
      line.clear();
      // The word is rebuilt without the leading space that the candidate had. The line counts as
      // started, so the next word is measured against it.
      for (const Piece& piece : word.pieces) Append(line, piece.text, piece.size);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

/// The tallest glyph box of a line; an empty line is as tall as the base size's.
float BoxHeight(const Pieces& line, Font& font, int baseSize) {
  // Starting from the base size means a line holding only smaller runs keeps the normal height.
  float height = font.LineHeight(baseSize);
  for (const Piece& piece : line) height = std::max(height, font.LineHeight(piece.size));
  return height;
}

float TaggedHeight(const std::vector<Pieces>& lines, Font& font, int baseSize, float lineSpacing) {
  float height = 0.0f;
  for (const Pieces& line : lines) height += BoxHeight(line, font, baseSize) * lineSpacing;
  return height;
}

float TaggedWidest(const std::vector<Pieces>& lines, Font& font) {
  float widest = 0.0f;
  for (const Pieces& line : lines) widest = std::max(widest, Width(line, font));
  return widest;
}

/// The text's stretches with the untagged ones at size; none when the text is to be drawn as written.
std::optional<Pieces> TaggedPieces(std::string_view text, const TextSettings& settings, int size) {
  // The given size replaces only the base size, so best fit scales untagged text while tagged
  // stretches keep their own sizes.
  return settings.sizeTags ? ParseSizeTags(text, size) : std::nullopt;
}

bool Wraps(const TextSettings& settings) { return settings.horizontalOverflow == HorizontalWrapMode::Wrap; }

bool Fits(std::string_view text, const TextSettings& settings, Font& font, int size, const Rect& rect) {
  if (const auto pieces = TaggedPieces(text, settings, size)) {
    const std::vector<Pieces> lines = BreakTagged(*pieces, font, rect.width, Wraps(settings));
    // The width is checked even when wrapping, since a single overlong tagged word, or one wide
    // character, can still stick out.
    return TaggedHeight(lines, font, size, settings.lineSpacing) <= rect.height + kTolerance &&
           TaggedWidest(lines, font) <= rect.width + kTolerance;
  }
  const BrokenLines lines = Break(text, font, size, rect.width, Wraps(settings));
  const float height = static_cast<float>(lines.texts.size()) * font.LineHeight(size) * settings.lineSpacing;
  return height <= rect.height + kTolerance && lines.Widest() <= rect.width + kTolerance;
}

/// Places tagged lines: each as tall as its tallest stretch, the stretches side by side.
void GenerateTagged(const Pieces& pieces, const TextSettings& settings, const Rect& rect, Font& font,
                    TextLayout& layout) {
  std::vector<Pieces> lines = BreakTagged(pieces, font, rect.width, Wraps(settings));
  std::vector<float> heights;
  float blockHeight = 0.0f;
  for (const Pieces& line : lines) {
    const float advance = BoxHeight(line, font, layout.fontSize) * settings.lineSpacing;
    // The first line that does not fit ends the block, even if a later, lower one would have.
    // Heights then holds just the kept lines, which is why the placing loop runs over it and not
    // over lines.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && blockHeight + advance > rect.height + kTolerance)
      break;
    heights.push_back(advance);
    blockHeight += advance;
  }
  const float column = HorizontalFraction(settings.alignment);
  // With y up, the alignment's share of the free height is taken off the top edge: YMax 50, height
  // 100, block 40 and middle alignment give 50 - 60 * 0.5 = 20. A block taller than the rectangle
  // makes the share negative and rises above the edge.
  float top = rect.YMax() - (rect.height - blockHeight) * VerticalFraction(settings.alignment);
  for (size_t i = 0; i < heights.size(); ++i) {
    TextLine line;
    line.height = BoxHeight(lines[i], font, layout.fontSize);
    for (Piece& piece : lines[i]) {
      // The width gathered so far is this run's left edge, so it must be read before the run's own
      // width is added. The run's text is likewise copied into the line before the run is moved
      // away.
      TextRun run{std::move(piece.text), piece.size, line.width, 0.0f};
      run.width = font.LineWidth(run.text, run.fontSize);
      line.width += run.width;
      line.text += run.text;
      line.runs.push_back(std::move(run));
    }
    line.position = {rect.x + (rect.width - line.width) * column, top};
    top -= heights[i];
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.size.y = blockHeight;
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& settings, const Rect& rect) {
  Font& font = Font::Get(settings.font);
  int size = settings.fontSize;
  if (settings.bestFit) {
    int low = std::max(1, settings.minSize);
    int high = std::max(low, settings.maxSize);
    // Stays at the smallest size when nothing fits.
    size = low;
    while (low <= high) {
      // From 10..40 the first try is 25; if it fits, the search goes on in 26..40, otherwise in
      // 10..24. This takes a text that fits at one size to fit at the smaller ones too.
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
  // Parsed again here because the untagged pieces must carry the size just chosen.
  if (const auto pieces = TaggedPieces(text, settings, size)) {
    GenerateTagged(*pieces, settings, rect, font, layout);
    return layout;
  }
  BrokenLines lines = Break(text, font, size, rect.width, Wraps(settings));
  size_t count = lines.texts.size();
  // The cast drops the fraction, so only whole lines are kept: height 50 with lines of 16 gives 3.
  // A line height of zero, as from zero spacing, skips the division.
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0.0f)
    count = std::min(count, static_cast<size_t>((rect.height + kTolerance) / layout.lineHeight));

  // Counts the kept lines only, so the alignment applies to what is shown.
  const float blockHeight = static_cast<float>(count) * layout.lineHeight;
  const float top = rect.YMax() - (rect.height - blockHeight) * VerticalFraction(settings.alignment);
  const float column = HorizontalFraction(settings.alignment);
  for (size_t i = 0; i < count; ++i) {
    TextLine line;
    line.width = lines.widths[i];
    line.height = font.LineHeight(size);
    line.position = {rect.x + (rect.width - line.width) * column, top - static_cast<float>(i) * layout.lineHeight};
    line.text = std::move(lines.texts[i]);
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.size.y = blockHeight;
  return layout;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
  if (const auto pieces = TaggedPieces(text, settings, settings.fontSize)) {
    Font& font = Font::Get(settings.font);
    // With wrapping off, the zero width is not consulted and only line feeds break the text.
    return TaggedWidest(BreakTagged(*pieces, font, 0.0f, false), font);
  }
  return Break(text, Font::Get(settings.font), settings.fontSize, 0.0f, false).Widest();
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
  Font& font = Font::Get(settings.font);
  if (const auto pieces = TaggedPieces(text, settings, settings.fontSize))
    return TaggedHeight(BreakTagged(*pieces, font, width, Wraps(settings)), font, settings.fontSize,
                        settings.lineSpacing);
  const BrokenLines lines = Break(text, font, settings.fontSize, width, Wraps(settings));
  return static_cast<float>(lines.texts.size()) * font.LineHeight(settings.fontSize) * settings.lineSpacing;
}

}  // namespace engine::ui
